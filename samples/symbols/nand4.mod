module SIMPLE_GATES
symbol nand4
symboltemplate nandb
attributes
   BUS_WIDTH = 4
pins
   A<3:0>
   B<3:0>
   O<3:0>

module COUNTER
symbol count8
symboltemplate counter
attributes
   BUS_WIDTH = 8
   OP_TYPE = UP
   ENCODING = BINARY
pins
   D_IN(7:0)
   LOAD
   CLOCK
   Q_OUT(7:0)
   TERM_CNT

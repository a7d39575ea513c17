module ram
attributes
  MEMFILE = ram16
pins

// About 1,500 gates, for the drawing benchmark.
module multiplier (
    input  [15:0] a,
    input  [15:0] b,
    output [31:0] p
);
  assign p = a * b;
endmodule

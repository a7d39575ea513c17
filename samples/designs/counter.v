// A four-bit counter with enable, synchronous clear and carry.
module counter (
    input clk,
    input clear,
    input enable,
    output reg [3:0] q,
    output carry
);
  assign carry = enable & (&q);

  always @(posedge clk)
    if (clear) q <= 4'd0;
    else if (enable) q <= q + 4'd1;
endmodule

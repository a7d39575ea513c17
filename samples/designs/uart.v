// A serial port: eight data bits, no parity, one stop bit, sixteen clocks to a bit.
module uart (
    input clk,
    input reset,
    input [7:0] tx_data,
    input tx_start,
    output tx_busy,
    output tx,
    input rx,
    output [7:0] rx_data,
    output rx_ready
);
  transmitter t (.clk(clk), .reset(reset), .data(tx_data), .start(tx_start), .busy(tx_busy), .line(tx));
  receiver r (.clk(clk), .reset(reset), .line(rx), .data(rx_data), .ready(rx_ready));
endmodule

module transmitter (
    input clk,
    input reset,
    input [7:0] data,
    input start,
    output busy,
    output line
);
  reg [8:0] shift;
  reg [3:0] left;
  reg [3:0] tick;

  assign busy = left != 0;
  assign line = shift[0];

  always @(posedge clk)
    if (reset) begin
      shift <= ~9'd0;
      left  <= 0;
    end else if (!busy) begin
      tick <= 0;
      if (start) begin
        shift <= {data, 1'b0};
        left  <= 10;
      end
    end else begin
      tick <= tick + 1;
      if (&tick) begin
        shift <= {1'b1, shift[8:1]};
        left  <= left - 1;
      end
    end
endmodule

module receiver (
    input clk,
    input reset,
    input line,
    output reg [7:0] data,
    output reg ready
);
  reg [1:0] sync;
  reg [3:0] left;
  reg [3:0] tick;

  always @(posedge clk) begin
    sync  <= {sync[0], line};
    ready <= 0;
    if (reset) left <= 0;
    else if (left == 0) begin
      tick <= 8;  // Sample in the middle of each bit.
      if (!sync[1]) left <= 10;
    end else begin
      tick <= tick + 1;
      if (&tick) begin
        left <= left - 1;
        if (left == 1) ready <= sync[1];
        else data <= {sync[1], data[7:1]};
      end
    end
  end
endmodule

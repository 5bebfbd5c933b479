#pragma once
// Which controller text commands start the axes, read as the controller reads a
// line, so that every such command passes STOP's check however it is written.

#include <string_view>

// Whether text holds a command that starts a motion: "!moa", "!mor", "!moc",
// "!speed", "!cal", "!rm" or "!callrn", in any case, with any white space around
// it and its keyword ended by anything but a letter, digit or '_'. Each line
// counts (ended by CR, the controller's end, or by LF); a line the controller
// would drop half-way (Esc, 0x01) counts from there on too.
[[nodiscard]] bool StartsMotion(std::string_view text);

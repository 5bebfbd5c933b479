#pragma once
namespace forms {
class Form;
class Control;
class Label;
class CommandButton;
struct Font;
}  // namespace forms

#pragma once
namespace forms {
class Form;
class Control;
class Label;
class CommandButton;
class Timer;
class Shape;
struct Font;
}  // namespace forms

#pragma once
namespace forms {
class Form;
class Label;
class CommandButton;
}  // namespace forms

/*
 * Lets headers name these types in references and pointers without including their full
 * definitions.
 */
#pragma once
namespace forms {
class Form;
class Control;
class Label;
class CommandButton;
class CheckBox;
class OptionButton;
class Image;
class PictureBox;
class TextBox;
class DriveListBox;
class DirListBox;
class ListBox;
class Timer;
class Shape;
struct Font;
}  // namespace forms

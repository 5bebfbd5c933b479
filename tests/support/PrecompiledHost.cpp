// Compiles the precompiled GoogleTest headers the test programs share (cmake/Testing.cmake);
// GoogleTest's own main makes it a program.

// A small library that the core's tests load at run time.
extern "C" int TestLibAdd(int a, int b) { return a + b; }

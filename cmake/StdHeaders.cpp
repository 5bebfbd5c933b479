// Compiles the precompiled standard headers the libraries share (cmake/UnityBuild.cmake).

// The shared library is made only of the static libraries it links whole.

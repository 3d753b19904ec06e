// Stand-in for the FORMAT syntax check until the real one lands: it checks nothing and reports
// nothing, so that a FORMAT statement still passes through the normaliser to its end.
#include "normalise/normalise.hpp"

void FMTSYN() {}

#include "console/program.h"
#include "verstk/verstk.h"

int main() { return con::RunProgram("VERSTK", verstk::RunVerstkMain); }

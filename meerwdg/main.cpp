#include "console/program.h"
#include "meerwdg/meerwdg.h"

int main() { return con::RunProgram("MEERWDG", meerwdg::RunMultiWindingMain); }

#include "console/program.h"
#include "startmnu/startmnu.h"

int main() { return con::RunProgram("STARTMNU", startmnu::StartMenu); }

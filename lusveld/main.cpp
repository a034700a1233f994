#include "console/program.h"
#include "lusveld/commands/startup.h"

int main() { return con::RunProgram("LUSVELD", lusveld::StartProgram); }

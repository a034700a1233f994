#include "console/program.h"
#include "zalgalm/zalgalm.h"

int main() { return con::RunProgram("ZALGALM", zalgalm::RunReverberationMain); }

// rotekar-job: the balancing job at the machine, with the register of machines.
#include "job_program.h"

int main(int argc, char** argv) {
    return rotekar::jobwindow::RunJobProgram(argc, argv);
}

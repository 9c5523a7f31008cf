/*
 * Hands the arguments to RunPendulix, whose result becomes the exit status.
 */
#include "app/application.h"

int main(int argc, char** argv) { return pendulix::RunPendulix(argc, argv); }

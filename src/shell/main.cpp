/*
 * Hands the whole process to run(), which does not return.
 */
#include "shell/run.h"

int main() { corvinalis::run(); }

/* The yardstick for start-up: a C program that reads its standard input to
   the end and prints one line. */
#include <stdio.h>
#include <unistd.h>

int main(void) {
    char buffer[4096];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    puts("Programm beenden? (J/N) ");
    return 0;
}

/*
 * Starts the program through runApp and exits with its result.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return tallyhaven::app::runApp(argc, argv);
}

/*
 * Picks the desktop keyring for stored credentials, then runs the program's startup.
 */
#include "platform/keyring/KeyringStore.h"
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    UseDesktopKeyring();
    return runLumora(argc, argv);
}

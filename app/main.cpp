/*
 * Calls UseDesktopKeyring, then returns the result of runLumora.
 */
#include "Startup.h"
#include "platform/keyring/KeyringStore.h"

int main(int argc, char** argv)
{
    UseDesktopKeyring();
    return runLumora(argc, argv);
}

/*
 * Keeps one process-wide pointer to the installed store; installing a new one never deletes the
 * previous one.
 */
#include "platform/SecretStore.h"

namespace {
SecretStore* installed = nullptr;
}

SecretStore* secretStore()
{
    return installed;
}

SecretStore* setSecretStore(SecretStore* store)
{
    SecretStore* previous = installed;
    installed = store;
    return previous;
}

#pragma once

#include "platform/SecretStore.h"

// The desktop's keyring (Secret Service, KWallet) reached through QtKeychain. Each call
// waits for the keyring's answer in a local event loop; a keyring that waits on the
// user (to be unlocked) is given two minutes.
class KeyringStore final : public SecretStore {
public:
    // Whether the session has a message bus on which a keyring could answer. Without one
    // nothing is asked: a bare server or a test run gets no surprise bus started for it.
    static bool sessionBusAvailable();

    bool write(const QString& key, const QString& secret, QString* error) override;
    std::optional<QString> read(const QString& key, QString* error) override;
    void remove(const QString& key) override;
};

// Installs the keyring as the program's secret store when the session offers one.
void UseDesktopKeyring();

#pragma once

#include <QString>
#include <optional>

// The user's keyring (a desktop secret service), where a password can be kept instead
// of in a settings file. The programs install one when the desktop offers it; without
// one (tests, a bare server), passwords stay in the settings file, encoded.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // false, with the reason, when the keyring is not there or refused.
    virtual bool write(const QString& key, const QString& secret, QString* error) = 0;
    // None, with the reason, when the entry cannot be read (missing, locked, no keyring).
    virtual std::optional<QString> read(const QString& key, QString* error) = 0;
    virtual void remove(const QString& key) = 0;
};

// The store installed; nullptr when there is none.
SecretStore* secretStore();
// Installs a store (nullptr: none); returns the previous one.
SecretStore* setSecretStore(SecretStore* store);

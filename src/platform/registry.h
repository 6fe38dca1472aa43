#pragma once
// Registry values, kept in an INI file in the user's configuration folder
// (registry.ini under QStandardPaths::AppConfigLocation). Root keys become the
// top-level groups ("HKEY_CURRENT_USER"), subkeys nested groups.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace registry {

constexpr uint32_t HKEY_CLASSES_ROOT_ = 0x80000000u;
constexpr uint32_t HKEY_CURRENT_USER_ = 0x80000001u;
constexpr uint32_t HKEY_LOCAL_MACHINE_ = 0x80000002u;
constexpr uint32_t HKEY_USERS_ = 0x80000003u;

// Value types.
constexpr int32_t REG_SZ_ = 1;
constexpr int32_t REG_EXPAND_SZ_ = 2;
constexpr int32_t REG_BINARY_ = 3;
constexpr int32_t REG_DWORD_ = 4;

// Status codes.
constexpr int32_t kSuccess = 0;
constexpr int32_t kAccessDenied = 5;
constexpr int32_t kInvalidHandle = 6;
constexpr int32_t kInvalidParameter = 87;

// Where the values live (the store's file).
QString storePath();
// Overrides the store's file (tests); empty restores the default.
void setStorePath(const QString &path);

// Reads a value back (for tests and tools; the program never reads them).
QVariant readValue(uint32_t root, const QString &subkey, const QString &name);

}  // namespace registry

// Writes one value under root\subkey (created when missing).
//  - type 1 / 2: data as text; byteCount becomes its GBK length + 1.
//  - type 4: data as a 32-bit integer (stored back into data); byteCount 4.
//  - type 3: data as a 32-bit integer, of which the first byteCount bytes
//    (little-endian, 0..4) are stored; data becomes the integer.
//  - other types: nothing is written, 0 is returned.
// Returns 0 on success, else a status code.
int32_t WriteRegValue(uint32_t root, const QString &subkey, const QString &name, int32_t type,
                      QVariant &data, int32_t &byteCount);

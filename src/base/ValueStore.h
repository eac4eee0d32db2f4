#pragma once
// A tree of keys holding named, typed values, as the settings store keeps them. Layers below
// the settings (the connection profiles, the connect dialog) read and write their values
// through this interface; the settings store is the program's implementation.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orv::base {

class ValueStore {
public:
    virtual ~ValueStore() = default;

    // A missing string reads as an empty text; a missing or differently typed integer or
    // boolean is a read failure (std::nullopt).
    virtual std::optional<QString> readString(const QString& subKey, const QString& name) const = 0;
    virtual std::optional<qint32> readInt(const QString& subKey, const QString& name) const = 0;
    virtual std::optional<bool> readBool(const QString& subKey, const QString& name) const = 0;
    // Whether a key exists.
    virtual bool keyExists(const QString& subKey) const = 0;
    // Names of the sub-keys directly below a key, in the store's order.
    virtual QStringList subKeys(const QString& subKey) const = 0;

    // Writes return false when the store could not be written.
    virtual bool writeString(const QString& subKey, const QString& name, const QString& value) = 0;
    virtual bool writeInt(const QString& subKey, const QString& name, qint32 value) = 0;
    virtual bool writeBool(const QString& subKey, const QString& name, bool value) = 0;
    // Removes a key with its values and sub-keys; false when it could not be removed.
    virtual bool deleteKey(const QString& subKey) = 0;
    // Runs `writes` so that the values it writes reach the store together; a failure to write
    // them is ignored, as a single write's is.
    virtual void writeTogether(const std::function<void()>& writes) = 0;
};

} // namespace orv::base

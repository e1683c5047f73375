/*
 * Takes the school's defaults from one source at a time: the defaults file is read only when the
 * registry has left any() false, so the two are not mixed.
 */
#include "platform/schooldefaults.h"

#include "platform/paths.h"

namespace platform {

talvfiles::SchoolDefaults schoolDefaults()
{
    talvfiles::SchoolDefaults defaults;
#ifdef Q_OS_WIN
    defaults = defaultsInRegistry(systemRegistry());
#endif
    const QString file = defaultsFilePath();
    if (!defaults.any() && !file.isEmpty())
        defaults = talvfiles::readSchoolDefaults(file);
    return defaults;
}

talvfiles::SchoolDefaults defaultsInRegistry(Registry& registry)
{
    talvfiles::SchoolDefaults defaults;
    const QString key = QString::fromUtf16(PolicyKey);
    // Each entry pairs a registry name with a pointer to member, so one loop fills the fields; a
    // value not read leaves its field as constructed.
    for (const talvfiles::SchoolDefaults::Value& value : talvfiles::SchoolDefaults::Values) {
        QString text;
        if (readValue(registry, Registry::LocalMachine, key, QString::fromUtf16(value.name),
                      text) == ValueRead::Read)
            defaults.*value.field = text.trimmed();
    }
    if (defaults.any())
        defaults.source = QStringLiteral("HKEY_LOCAL_MACHINE\\") + key;
    return defaults;
}

} // namespace platform

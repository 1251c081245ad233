// Any bytes as an INI file: reading never fails, and a file written back reads as the same text.
#include "foundation/IniFile.h"
#include "FuzzFile.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QString path = qorv::fuzz::WriteInput("ini", Data, Size);
    qorv::IniFile ini(path);
    for (const QString &section : ini.ReadSections())
        for (const QString &key : ini.ReadSection(section))
            ini.ReadInteger(section, key, 0);
    ini.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("Zo\u00e9 \u20ac"));
    const QString text = ini.Text();
    if (!ini.UpdateFile())
        std::abort();
    const qorv::IniFile again(path);
    if (again.Text() != text || again.ReadString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QString()) != QStringLiteral("Zo\u00e9 \u20ac")) {
        std::fprintf(stderr, "the written file reads back as other text\n");
        std::abort();
    }
    return 0;
}

#pragma once
// Where the help pages lie. The help is the folder "help/" of the built-in files (BuiltinFolder, the
// installed share folder or the resources; the functions' AppFolder is that folder): the embedded
// topics in "<prefix>Tovra_QORV_EMBED/Embedded_Topics/", the full help in "<prefix>Tovra_QORV/"
// with its start page "index.html". Every path given out stays inside the help folder; a path that
// would leave it is refused (empty). Topics are found whatever the letter case of their address, as
// the compiled help found them: a path that names no file is given out as the file that differs from
// it in case only, when there is one.
#include <QString>

namespace qorv::HelpPaths {

// AppFolder (with its trailing "/") + "help/".
QString HelpFolder(const QString &AppFolder);

// The page file of an embedded-topic address: "its:" + AppFolder + prefix +
// "Tovra_QORV_EMBED.chm::\Embedded_Topics\" + topic + ".HTM" (the compiled-help spelling), or the
// same with "Tovra_QORV_EMBED/Embedded_Topics/". Empty when Url is no such address.
QString EmbeddedTopicFile(const QString &Url, const QString &AppFolder);

// The full help's start page for the language prefix.
QString FullHelpIndex(const QString &AppFolder, const QString &Prefix);

// A topic of the full help, as "Help_topics/x.htm"; "\" counts as "/". Empty when it would lie
// outside the full help's folder.
QString FullHelpTopic(const QString &AppFolder, const QString &Prefix, const QString &Topic);

// The topic file of a help context (data/help/HelpContexts.txt); the start page for a context the
// table does not name.
QString ContextFile(const QString &AppFolder, const QString &Prefix, int Context);

} // namespace qorv::HelpPaths

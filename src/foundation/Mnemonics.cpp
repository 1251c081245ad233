/*
 * Finds and assigns the "&" letters of captions in two passes: the marks already present are
 * collected first, then an unmarked caption takes a free character, if it has one, and reserves it
 * against those after it.
 */
#include "foundation/Mnemonics.h"

#include <QSet>

namespace qorv {

QChar MnemonicOf(const QString &Caption)
{
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != u'&')
            continue;
        // A doubled "&" is skipped as a pair, so "A&&B" has no mnemonic.
        if (Caption[i + 1] != u'&')
            return Caption[i + 1].toLower();
        ++i;
    }
    return QChar();
}

QStringList WithMnemonics(const QStringList &Captions)
{
    QSet<QChar> taken;
    for (const QString &caption : Captions)
        if (const QChar marked = MnemonicOf(caption); !marked.isNull())
            taken.insert(marked);
    QStringList marked;
    for (const QString &caption : Captions) {
        QString result = caption;
        // The first character, else the last ones: names that differ at their end (models "KelmA",
        // "KelmB") are told apart there.
        QList<qsizetype> order;
        // Positions run 0, size - 1, then down to 1: once "KelmA" has taken K, "KelmB" becomes
        // "Kelm&B".
        for (qsizetype i = 0; i < caption.size(); ++i)
            order.append(i == 0 ? 0 : caption.size() - i);
        if (MnemonicOf(caption).isNull())
            for (const qsizetype i : order) {
                const QChar c = caption[i].toLower();
                if (!c.isLetterOrNumber() || taken.contains(c))
                    continue;
                taken.insert(c);
                result.insert(i, u'&');
                break;
            }
        marked.append(result);
    }
    return marked;
}

} // namespace qorv

#pragma once
// The phrase dictionary of the help texts (TAF302): entries read with the
// dictionary window's filters (typed text matched as itself), added under a
// new number of the "TAF302" counter, changed, and deleted together with the
// links of the help rows to them; and the import of a sheet of entries, whole
// or not at all. Every write opens the help-editing operation.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvia {
class TADOConnection;
}

namespace orvia::help {

struct THelpPhrase {
    QString phraseNo;
    QString name;
    QString text;
    QString sysName;
};

// The entries whose system, name and text contain the filters (empty ones
// match all), by name.
QList<THelpPhrase> LoadHelpPhrases(TADOConnection& connection, const QString& sysName = {}, const QString& name = {},
                                   const QString& text = {});
// The entry of the number; an empty number when there is none.
THelpPhrase FindHelpPhrase(TADOConnection& connection, const QString& phraseNo);

// "字典名称不允许为空。" or "字典内容不允许为空。" for an entry that may not be stored; empty when it may.
QString HelpPhraseRefusal(const THelpPhrase& phrase);
// Adds the entry and answers its new number.
QString AddHelpPhrase(TADOConnection& connection, const THelpPhrase& phrase);
void ChangeHelpPhrase(TADOConnection& connection, const THelpPhrase& phrase);
// The entry and every help row's link to it, in one transaction.
void DeleteHelpPhrase(TADOConnection& connection, const QString& phraseNo);

// A sheet row of the phrase import.
struct TPhraseSheetRow {
    QString sysName, name, text;
};
struct TPhraseImportReport {
    int rows = 0, imported = 0, failed = 0;
    QStringList failures; // "第<line>行导入失败,字典名称为空!"
    QString Text() const;
};
enum class TPhraseImportMode {
    // "清空短语表后新增短语": the sheet replaces the dictionary; an entry of a name
    // the dictionary had keeps its number, so the help rows stay linked.
    Replace,
    // "短语表中追加短语记录".
    Append
};
// One transaction: a failure anywhere leaves the dictionary as it was (and
// raises). `progress` hears of each sheet row as it is taken, from 1.
TPhraseImportReport ImportHelpPhrases(TADOConnection& connection, const QList<TPhraseSheetRow>& rows, TPhraseImportMode mode,
                                      const std::function<void(int row)>& progress = {});

// "下填": each empty cell takes the nearest non-empty value above it; those above the first stay empty.
QStringList FillDown(const QStringList& cells);

} // namespace orvia::help

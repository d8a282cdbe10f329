#pragma once
// The help rows of one window as the help editor holds them until "保存":
// what "取界面帮助" proposes (never a second row of the same class and name),
// the order within a class and its dragging, the removal of rows without a
// text; and the writes, each one transaction under the help-editing
// operation: the save with the window's row in TAF335, and "删除帮助",
// which removes a dictionary text and every help row linked to it.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace orvia {
class TADOConnection;
struct TOperation;
} // namespace orvia

namespace orvia::help {

// The operation every write of help rows and dictionary texts opens.
TOperation HelpEditOperation();

// A caption as help names it: without its first ":" and "：" (and a blank before them).
QString HelpItemName(const QString& caption);

struct HelpEditRow {
    int id = 0; // 0 until saved
    QString formsNo, cls, helpName, helpPhraseNo, formsName;
    int listSn = 0;
};

class HelpEditRows {
public:
    // The saved rows of the help key.
    void Load(TADOConnection& connection, const QString& formsNo);
    const QString& FormsNo() const { return m_formsNo; }

    // Adds a row of the class unless the name is empty or the class has it; true when added.
    bool AddHelpItem(const QString& cls, const QString& caption);
    // The rows of a class in their order.
    QList<HelpEditRow*> RowsOf(const QString& cls);
    QStringList Classes() const;
    const QList<HelpEditRow>& Rows() const { return m_rows; }
    HelpEditRow* Find(const QString& cls, const QString& name);

    // The row at position `from` of the class (from 1) dropped on position `to`: the rows between move by one.
    void MoveRow(const QString& cls, int from, int to);
    // Removes every row without a text and numbers each class's rows 1, 2, 3, ...
    void ClearUnlinked();
    void Remove(const QString& cls, const QString& name);
    // The rows of every class as chosen (the field chooser's list): the others go.
    void ReplaceRows(const QList<HelpEditRow>& rows);

    // "匹配字典": links every row to the dictionary entry of its name (a
    // description row by the window's caption); of several entries of the
    // name, the one of the object's system nearest the object in its menu
    // path. Answers the rows left with several entries for the user to choose.
    QList<HelpEditRow*> MatchDictionary(TADOConnection& connection, int objectNo, const QString& windowCaption);

    // Writes the rows as they are, with the window's name, and the window's
    // row of the object in TAF335 when it has none (a dialog's key
    // "<owner>.<class>" keeps its owner as ParentNo). One transaction; raises
    // what the server refused, nothing written.
    void Save(TADOConnection& connection, int objectNo, const QString& formsName);

    // "删除帮助": the dictionary text and every help row of any window linked to it, together; then the rows again.
    void DeleteHelp(TADOConnection& connection, const QString& phraseNo);

private:
    QString m_formsNo;
    QList<HelpEditRow> m_rows;
    QList<int> m_removedIds;
};

// "取界面帮助": the help names a window shows, by class (the help class texts):
// its labels and check boxes as fields, its buttons and operation bar as
// operations, its grids' column titles as fields, and "用途" for a module
// window. Only what is shown (a hidden tab page counts as shown).
void HarvestWindowHelp(QWidget& window, bool moduleWindow, HelpEditRows& rows);

} // namespace orvia::help

/*
 * Writes what a grid displays to a text file, one line per record with tabs between the values.
 * The file name comes from an installed chooser or else from the save dialog, and an empty name
 * ends the export before anything is opened. One list of columns then drives both the title line
 * and the rows, which keeps them aligned.
 */
#include "framework/forms/queryinput/GridExportEntry.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFile>
#include <QFileDialog>
#include <QTextStream>

namespace orvia {

namespace {

std::function<QString(const QString&)>& chooser()
{
    static std::function<QString(const QString&)> c;
    return c;
}

QString cell(QString text)
{
    // A tab or line break inside a value would shift the columns or split the record; "a", tab,
    // "b" becomes "a b".
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace

void SetExportFileChooser(std::function<QString(const QString&)> c) { chooser() = std::move(c); }

bool ExportGridWithDialog(TDBGrid& grid, const QString& defaultName, QWidget* parent)
{
    const QString file = chooser() ? chooser()(defaultName)
                                   : QFileDialog::getSaveFileName(parent, QStringLiteral("导出"), defaultName + QStringLiteral(".xls"),
                                                                  QStringLiteral("*.xls"));
    if (file.isEmpty()) return false;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("无法写入文件“%1”：%2").arg(file, out.errorString()));
    QTextStream text(&out);
    TDataSet* ds = grid.DataSet();
    QList<const TColumn*> shown;
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const TColumn& c = grid.Columns()[i];
        if (c.Visible() && c.Field() && c.Field()->DataType() != ftBoolean) shown << &c;
    }
    QStringList titles;
    for (const TColumn* c : shown) titles << cell(c->Title());
    text << titles.join(u'\t') << '\n';
    if (ds && ds->Active()) {
        // The rows are walked on a clone, so the grid's current row stays where the user left it.
        TDataSet view;
        view.Clone(*ds);
        for (view.First(); !view.Eof(); view.Next()) {
            QStringList values;
            for (const TColumn* c : shown) values << cell(view.FieldByName(c->FieldName()).DisplayText());
            text << values.join(u'\t') << '\n';
        }
    }
    return true;
}

} // namespace orvia

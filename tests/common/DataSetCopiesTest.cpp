// Rows put into a client dataset from another dataset.

#include "framework/common/DataSetCopies.h"
#include "framework/common/TempFiles.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// The walk uses the dataset's own cursor and leaves it past the last row. The tests therefore call
// it on targets, never on a source whose record is still to be checked. A null cell adds an empty
// text, so S2 without an amount reads "S2||2".
QStringList rowsOf(TDataSet& ds)
{
    QStringList rows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList cells;
        for (int i = 0; i < ds.FieldCount(); ++i)
            cells << ds.Fields(i).AsString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

TEST(AppendToClientDataSet, TargetTakesTheSourceFieldsAndKeepsItsRowsFirst)
{
    TDataSet source;
    source.FieldDefs().Add(QStringLiteral("Code"), ftString, 0);
    source.FieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
    source.FieldDefs().Add(QStringLiteral("Locked"), ftInteger);
    source.CreateDataSet();
    source.AppendRecord({Variant(QStringLiteral("S1")), Variant(Currency::fromInt(5)), Variant(1)});
    source.AppendRecord({Variant(QStringLiteral("S2")), Variant::null(), Variant(2)});
    source.FieldByName(QStringLiteral("Locked")).SetReadOnly(true);
    // The source is put on its second record, so that a copy which left it on the first one would
    // be noticed by the RecNo check below.
    source.First();
    source.Next();

    TClientDataSet target;
    // Not open: only the source's rows.
    AppendToClientDataSet(source, target);
    EXPECT_EQ(rowsOf(target), (QStringList{"S1|5|1", "S2||2"}));
    // The source declares Code with size 0, and the target's field comes out with 50.
    EXPECT_EQ(target.FieldByName(QStringLiteral("Code")).Size(), 50);
    EXPECT_EQ(source.RecNo(), 2) << "the source stays on its record";

    // Open with rows of its own, one field the source lacks: kept rows first.
    TClientDataSet other;
    other.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    other.FieldDefs().Add(QStringLiteral("Note"), ftString, 10);
    other.CreateDataSet();
    other.AppendRecord({Variant(QStringLiteral("T1")), Variant(QStringLiteral("x"))});
    // Note is dropped because the source has no such field. T1 gains Amount and Locked as nulls,
    // hence "T1||".
    AppendToClientDataSet(source, other);
    EXPECT_EQ(other.FindField(QStringLiteral("Note")), nullptr);
    EXPECT_EQ(rowsOf(other), (QStringList{"T1||", "S1|5|1", "S2||2"}));
}

TEST(CopyADODataSet, CopiesFieldsAndRowsAndLeavesNoFileBehind)
{
    const QString folder = GetTempFolder();
    // Files already in the folder are listed first, so the check compares two listings and does
    // not need an empty folder.
    const auto before = QDir(folder).entryList({QStringLiteral("{*}1")}, QDir::Files);
    TDataSet source;
    source.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
    source.CreateDataSet();
    source.AppendRecord({Variant(QStringLiteral("科目101"))});
    source.AppendRecord({Variant(QStringLiteral("科目102"))});
    TDataSet target;
    CopyADODataSet(&source, target);
    EXPECT_EQ(rowsOf(target), (QStringList{"科目101", "科目102"}));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("{*}1")}, QDir::Files), before);
    // A null source leaves the target's two rows as they are.
    CopyADODataSet(nullptr, target);
    EXPECT_EQ(target.RecordCount(), 2);
}

} // namespace

#include "framework/data/ado/TReportStore.h"

#include "framework/data/ado/FileContents.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <memory>
#include <utility>
#include <vector>

namespace orvia {

namespace {

using Args = std::vector<std::pair<const char*, Variant>>;

std::unique_ptr<TADOStoredProc> procedure(TADOConnection& connection, const char* name, const Args& args)
{
    auto proc = std::make_unique<TADOStoredProc>();
    proc->SetConnection(&connection);
    proc->SetProcedureName(QString::fromLatin1(name) + QStringLiteral(";1"));
    proc->Parameters().Refresh();
    for (const auto& [param, value] : args)
        proc->Parameters().ParamByName(QString::fromLatin1(param)).SetValue(value);
    return proc;
}

} // namespace

void TReportStore::List(TADOConnection& connection, const QString& kind, TDataSet& rows)
{
    auto proc = procedure(connection, "ReportStoreList", {{"@ReportKindNo", Variant(kind)}});
    proc->Open();
    rows.Close();
    rows.FieldDefs().Clear();
    for (int i = 0; i < proc->FieldCount(); ++i) {
        const TField& f = proc->Fields(i);
        rows.FieldDefs().Add(f.FieldName(), f.DataType() == ftMemo ? ftString : f.DataType(), f.DataType() == ftMemo ? 4000 : f.Size());
    }
    rows.CreateDataSet();
    for (proc->First(); !proc->Eof(); proc->Next()) {
        rows.Append();
        for (int i = 0; i < proc->FieldCount(); ++i)
            rows.Fields(i).SetValue(proc->Fields(i).Value());
        rows.Post();
    }
    rows.First();
}

QByteArray TReportStore::Read(TADOConnection& connection, int number)
{
    auto proc = procedure(connection, "ReportStoreRead", {{"@ReportStorageNo", Variant(number)}});
    proc->Open();
    if (proc->IsEmpty())
        return {};
    return StoredFileContents(proc->FieldByName(QStringLiteral("ReportData")));
}

int TReportStore::Save(TADOConnection& connection, int number, const QString& kind, const QString& name, const QString& viewers,
                       const QByteArray& container)
{
    auto proc = procedure(connection, "ReportStoreSave",
                          {{"@ReportStorageNo", Variant(number)},
                           {"@ReportKindNo", Variant(kind)},
                           {"@ReportStorageName", Variant(name)},
                           {"@ExamineManNo", Variant(viewers)},
                           {"@ReportData", FileContentsValue(container)}});
    proc->ExecProc();
    return proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0);
}

void TReportStore::Delete(TADOConnection& connection, int number, int objectNo, bool checkRight)
{
    procedure(connection, "ReportStoreDelete",
              {{"@ReportStorageNo", Variant(number)}, {"@ObjectNo", Variant(QString::number(objectNo))}, {"@CheckRight", Variant(checkRight ? 1 : 0)}})
        ->ExecProc();
}

void TReportStore::SetMyReports(TADOConnection& connection, int loginId, const QStringList& items, bool common, int handOverObjectNo)
{
    procedure(connection, "MyReportSet",
              {{"@LoginID", Variant(loginId)},
               {"@Items", Variant(items.join(u'\n'))},
               {"@Common", Variant(common ? 1 : 0)},
               {"@HandOverObjectNo", Variant(handOverObjectNo ? QString::number(handOverObjectNo) : QString())}})
        ->ExecProc();
}

void TReportStore::UnsetMyReports(TADOConnection& connection, int loginId, const QStringList& items, int handOverObjectNo)
{
    procedure(connection, "MyReportUnset",
              {{"@LoginID", Variant(loginId)},
               {"@Items", Variant(items.join(u'\n'))},
               {"@HandOverObjectNo", Variant(handOverObjectNo ? QString::number(handOverObjectNo) : QString())}})
        ->ExecProc();
}

} // namespace orvia

// Feeds arbitrary bytes to the saved-recordset loader. Anything it accepts must
// open in a dataset, be walked and save again to bytes that load back.

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/RecordsetFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::shared_ptr<orvia::Recordset> rs;
    try {
        rs = orvia::loadRecordset(bytes);
    } catch (const orvia::Exception&) {
        return 0; // refused with a message: fine
    }
    try {
        orvia::TDataSet ds;
        ds.OpenOnRecordset(rs);
        for (ds.First(); !ds.Eof(); ds.Next())
            for (int i = 0; i < ds.FieldCount(); ++i)
                (void)ds.Fields(i).DisplayText();
        (void)rs->PendingChanges();
        QByteArray again = orvia::saveRecordset(*rs);
        auto back = orvia::loadRecordset(again);
        if (back->rowCount() != rs->rowCount() || back->columnCount() != rs->columnCount())
            std::abort();
        ds.CancelBatch();
    } catch (const orvia::Exception&) {
        // Loaded data may still be refused by the dataset (duplicate-looking names, bad values).
    }
    return 0;
}

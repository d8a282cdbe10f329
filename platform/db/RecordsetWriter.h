#pragma once
// The binary form of a recordset (RecordsetFile.h) written row by row, for
// rows that are read once and sent on, never held: the data server writes a
// query's rows straight from the cursor into the answer. The result is what
// saveRecordset() writes for a recordset that holds the same rows unmodified
// (texts given as UTF-8 go as they are: bytes that are no UTF-8 are replaced
// when the form is loaded, as they would have been when read into a recordset).
//
//     RecordsetWriter out(defs);
//     out.beginRow();                 // then one value per field, in order
//     out.integer(42); out.null(); out.text(utf8); ...
//     QByteArray bytes = out.finish();

#include "platform/db/FieldDefs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>

namespace orvia {

class RecordsetWriter {
public:
    explicit RecordsetWriter(const TFieldDefs& defs);
    ~RecordsetWriter();
    RecordsetWriter(const RecordsetWriter&) = delete;
    RecordsetWriter& operator=(const RecordsetWriter&) = delete;

    // An unmodified row; its values follow, one per field in field order,
    // each as its field's storage holds it.
    void beginRow();
    void null();
    void integer(int64_t v); // whole numbers and scaled money
    void real(double v);     // floats and date serials
    void text(QByteArrayView utf8);
    void text(const QString& s);
    void binary(QByteArrayView b);
    // The bytes written so far.
    qsizetype size() const;
    // The whole form, with the number of rows written.
    QByteArray finish();

private:
    class Impl;
    std::unique_ptr<Impl> d;
};

} // namespace orvia

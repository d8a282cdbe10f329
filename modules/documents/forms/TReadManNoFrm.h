#pragma once
// The readers of a document: employees, departments or everybody, ticked in
// a list, and whether they must read it. Opens on the readers the document
// has.

#include "framework/forms/TvqDialog.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::documents {

struct ReadListChoice {
    int range = 0; // 0 employees, 1 departments, 2 everybody
    QStringList list;
    bool mustRead = false;
};

class TReadManNoFrm : public TvqDialog {
    Q_OBJECT
public:
    TReadManNoFrm(TADOConnection& connection, const QString& docId, bool mustRead, QWidget* parent = nullptr);

    ReadListChoice Choice() const;
    void SetRange(int range);
    // Ticks the listed employees or departments (by number).
    void Tick(const QStringList& numbers);

    QComboBox* RangeBox = nullptr;
    QListWidget* Readers = nullptr;
    QCheckBox* MustReadBox = nullptr;

private:
    void fill();
    TADOConnection& m_connection;
    QStringList m_stored;
};

} // namespace orvia::modules::documents

#pragma once
// A dated change bill of asset units: a company and a change day, one row
// per unit with the figure before the change (read from the server's asset
// figures at that day), the increase and the figure after it; typing either
// of the last two sets the other. 原值调整 (TTCD010Form) and 累计折旧调整
// (TTCD012Form) differ only in their tables and the figure they change.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"

#include <memory>
#include <vector>

namespace orvia {
class TDatasetX;
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::assets {

struct TAssetChangeKind {
    QString kind, caption, master, rows, rowView, increase;
    QString figure; // the column of "RCD009_02;1" the bill changes
};

class TAssetChangeForm : public TvqQueryInputForm {
    Q_OBJECT
public:
    TAssetChangeForm(const TAssetChangeKind& kind, QWidget* parent);
    ~TAssetChangeForm() override;
    static TBillFormDescriptor Describe(const TAssetChangeKind& kind);
    TSqlCondition GetStartCondition() const override;
    // 变动类型: the change types of the bill's kind.
    TvqDBLookUpComboBox2* ChangeTypeLookup = nullptr;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    bool entering() const;
    void unitChanged();
    void increaseChanged();
    void afterChanged();
    TAssetChangeKind m_kind;
    bool m_busy = false;
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::vector<Event<TField&>::Connection> m_rowLinks;
};

class TTCD010Form : public TAssetChangeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD010Form(QWidget* parent = nullptr);
    static const TAssetChangeKind& Kind();
};

class TTCD012Form : public TAssetChangeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD012Form(QWidget* parent = nullptr);
    static const TAssetChangeKind& Kind();
};

} // namespace orvia::modules::assets

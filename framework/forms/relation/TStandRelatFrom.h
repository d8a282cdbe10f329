#pragma once
// The relation form with two ways into edit mode: "更改" adds rows to the
// relation (the candidates are the unrelated rows), "取消更改" takes rows out
// of it (the candidates are the related rows). The chosen list opens empty,
// both lists are read again after every save and cancel, and more than 500
// chosen rows ask before they are saved.

#include "framework/forms/relation/TSimpleRelatFrom.h"

namespace orvia {

class TStandRelatFrom : public TSimpleRelatFrom {
    Q_OBJECT
public:
    explicit TStandRelatFrom(QWidget* parent = nullptr);

    // 0 while an edit adds to the relation, 1 while it takes rows out; kept
    // after the edit ends to choose what the next cancel or save reloads.
    uint8_t View = 0;
    TAction* ActUnEdit = nullptr;

    void LoadLists(uint8_t view);
    void RefreshCandidates() override;
    void SetEditMode(uint8_t mode) override;

    void ActEditExecute() override;
    virtual void ActUnEditExecute();
    void ActCancelExecute() override;
    void ActOkExecute() override;

    static constexpr int LargeSaveRows = 500;

protected:
    void InitRelation() override;
    bool LoadSelectedOnOpen() override { return false; }
    virtual bool CanShowRelated() { return true; }
    virtual bool ConfirmLargeSave() { return true; }

private:
    void loadBrowseLists();
    void loadEditCandidates();
};

} // namespace orvia

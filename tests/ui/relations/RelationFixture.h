#pragma once
// An addressable panel with two loops and the device database, a scripted prompter and an Editor,
// for the relation editors' rules and windows.
#include "QStringPrinter.h"
#include "TovraDevicePanel.h"

#include "projects/ProjectUser.h"
#include "ui/ScriptedPrompter.h"
#include "ui/relations/RelationModel.h"

#include <gtest/gtest.h>

namespace qorv::test {

class RelationFixture : public ::testing::Test
{
protected:
    // The panels report by zone, so zones are offered as correlation inputs.
    RelationFixture() : FSavedPrompter(Prompter())
    {
        SetPrompter(&Prompts);
        Panel().Panel().SetEvent_Notification(TEventNotification::enZone);
    }
    ~RelationFixture() override { SetPrompter(FSavedPrompter); }

    TTovraPanel &Panel() { return Db.Panel(); }
    TPropDevice &Device(int Loop, int Address, TDeviceModel Model) { return Db.Create(Loop, Address, Model); }

    // The rows of List that stand for Device (its element rows in list order).
    static QList<int> RowsOf(const TRelationModel &Model, TRelationList List, TPropDevice &Device)
    {
        QList<int> rows;
        const auto &all = Model.Rows(List);
        for (int r = 0; r < int(all.size()); ++r) {
            if (all[size_t(r)].Device == &Device)
                rows.append(r);
        }
        return rows;
    }
    static int RowNamed(const TRelationModel &Model, TRelationList List, const QString &MemberName)
    {
        const auto &all = Model.Rows(List);
        for (int r = 0; r < int(all.size()); ++r) {
            if (all[size_t(r)].MemberName == MemberName)
                return r;
        }
        return -1;
    }
    // Selects Rows of the list and adds them to the current relation.
    static void Drop(TRelationModel &Model, TRelationList Source, const QList<int> &Rows)
    {
        Model.SetSelection(Source, Rows);
        Model.AddSelectedItems(Source);
    }
    static void Remove(TRelationModel &Model, TRelationList Destination, const QList<int> &Rows)
    {
        Model.SetSelection(Destination, Rows);
        Model.RemoveSelectedItems(Destination);
    }

    TTovraDevicePanel Db;
    TScriptedPrompter Prompts;
    TProjectUserStandIn Editor{TAuthority::Editor};
    TProjectUserStandIn Operator{TAuthority::Operator};

private:
    IPrompter *FSavedPrompter;
};

} // namespace qorv::test

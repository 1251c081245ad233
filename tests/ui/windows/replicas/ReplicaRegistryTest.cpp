// The replica pages built on first use, and the actions waiting for them.
#include <gtest/gtest.h>

#include <QLabel>

#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

using namespace qorv;

TEST(ReplicaRegistry, BuildsOnFirstUseThenRunsTheWaitingActionsOnce)
{
    QWidget client;
    auto *inspector = new QLabel(&client);
    TReplicaRegistry replicas(&client);
    EXPECT_FALSE(replicas.IsBuilt());
    replicas.HideAll(); // nothing to hide yet: builds nothing
    EXPECT_EQ(client.children().size(), 1);

    QStringList ran;
    QObject kept;
    replicas.WhenBuilt(&kept, [&] { ran << "first" + QString::number(replicas.Pages().size()); });
    {
        QObject context;
        replicas.WhenBuilt(&context, [&] { ran << "dropped"; });
    }
    replicas.WhenBuilt(&kept, [&] { ran << "second"; });
    EXPECT_TRUE(ran.isEmpty());

    ASSERT_TRUE(replicas.Control("pcKelmC")); // any accessor builds
    EXPECT_TRUE(replicas.IsBuilt());
    EXPECT_EQ(ran, QStringList({"first7", "second"}));
    replicas.Build();
    replicas.WhenBuilt(&kept, [&] { ran << "late"; });
    EXPECT_EQ(ran, QStringList({"first7", "second", "late"}));

    // Beneath what the client held before, in their own order, and hidden.
    const QObjectList children = client.children();
    ASSERT_EQ(children.size(), 8);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(children[i], replicas.Pages()[i]) << i;
    EXPECT_EQ(children.last(), inspector);
    for (TReplicaPageControl *page : replicas.Pages())
        EXPECT_FALSE(page->isVisibleTo(&client)) << page->objectName().toStdString();
}

namespace {

// How the pages were searched before the names were indexed: page by page, each by findChild.
QWidget *Searched(const TReplicaRegistry &Replicas, const QString &Name)
{
    for (TReplicaPageControl *page : Replicas.Pages()) {
        if (page->objectName() == Name)
            return page;
        if (auto *control = page->findChild<QWidget *>(Name))
            return control;
    }
    return nullptr;
}

} // namespace

TEST(ReplicaRegistry, EveryControlIsTheOneASearchOfThePagesFinds)
{
    QWidget client;
    TReplicaRegistry replicas(&client);
    QStringList names;
    for (TReplicaPageControl *page : replicas.Pages()) {
        names << page->objectName();
        for (QWidget *widget : page->findChildren<QWidget *>())
            names << widget->objectName();
    }
    names.removeDuplicates();
    names.removeAll(QString());
    ASSERT_GT(names.size(), 500);
    for (const QString &name : names)
        ASSERT_EQ(replicas.Control(name), Searched(replicas, name)) << name.toStdString();
    EXPECT_EQ(replicas.Control("noSuchControl"), nullptr);

    // The pages changed after they were built: a control added, one renamed, one gone.
    auto *added = new QLabel(replicas.Pages().first());
    added->setObjectName("lblAddedLater");
    EXPECT_EQ(replicas.Control("lblAddedLater"), added);
    QWidget *renamed = replicas.Control(names.last());
    ASSERT_TRUE(renamed);
    renamed->setObjectName("lblRenamed");
    EXPECT_EQ(replicas.Control(names.last()), Searched(replicas, names.last()));
    EXPECT_EQ(replicas.Control("lblRenamed"), renamed);
    delete added;
    EXPECT_EQ(replicas.Control("lblAddedLater"), nullptr);
}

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

/*
 * Checks the life of a class in the static model: naming, lookup, renaming, deletion, duplication
 * and transfer to another project. A class is tied to more than its own members, namely the
 * project's type list, its links, its repository keys and the operations generated for it, and the
 * tests follow a change into these places. With the generator enabled, a class keeps track of its
 * generated operations separately from its operation list, and the two must stay in step.
 */
#include "static_fixture.h"

namespace pwk {
namespace {

using ClassTest = StaticFixture;

TEST_F(ClassTest, NamesAreMadeUpOrMadeUniqueFromOneCounter)
{
    // The counter moves only when a number is needed: two empty names take 1 and 2, the second
    // "Order" takes 3. "Order_3" is then taken, and its number is replaced rather than extended,
    // giving "Order_4". Names differ by case, so "order" is free, and the second "X" takes 5. The
    // digit at the start and the blank in "2nd try" become underscores.
    for (const char* name : {"", "", "Order", "Order", "Order_3", "order", "X", "X", "2nd try"})
        Class(name);
    EXPECT_THAT(ClassNames(),
                ElementsAre("Class_1", "Class_2", "Order", "Order_3", "Order_4", "order", "X", "X_5", "_nd_try"));
}

TEST_F(ClassTest, RenameReportsTheClashAndCarriesTypeConstructorAndDestructorAlong)
{
    EnableGenerator();
    Class("Circle");
    CMMClass* shape = Class("Shape");
    Settle();

    // The setter returns the old name, not the new one. The name it settled on appears in the
    // message, in the generated constructor and destructor, and in the type list.
    EXPECT_EQ(shape->SetName("Circle"), "Shape");
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("Name of class 'Shape' was changed by conflict solver to 'Circle_1'"));
    EXPECT_THAT(NamesOf(shape->GetOperationList()), ElementsAre("Circle_1", "~Circle_1"));
    EXPECT_TRUE(m_project->GetTypeList().Contains("Circle_1"));
    EXPECT_FALSE(m_project->GetTypeList().Contains("Shape"));

    // A class doesn't clash with itself, so its own name is accepted without a message.
    shape->SetName("Circle_1");
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(ClassTest, ALongListFindsClassesAfterRenamesAndDeletions)
{
    // A hundred made-up names bring the counter to 100, which is why the clash at the end yields
    // "Seven_101".
    for (int i = 0; i < 100; ++i)
        Class("");
    CMMClass* renamed = m_static->FindClassByName("Class_7");
    renamed->SetName("Seven");
    m_static->DeleteClass(m_static->FindClassByName("Class_8"));

    EXPECT_EQ(m_static->FindClassByName("Seven"), renamed);
    EXPECT_EQ(m_static->FindClassById(renamed->GetId()), renamed);
    // A rename must remove the old name from the lookup. A deletion frees its name too, so
    // "Class_8" can be used again unchanged.
    EXPECT_EQ(m_static->FindClassByName("Class_7"), nullptr);
    EXPECT_EQ(Class("Class_8")->GetName(), "Class_8");
    EXPECT_EQ(Class("Seven")->GetName(), "Seven_101");
}

TEST_F(ClassTest, ARepositoryKeyFindsOnlyWhatStillHasIt)
{
    CMMClass* order = Class("Order");
    CMMClass* item = Class("Item");
    CMMClassAssociation* link = Link(order, order);
    order->SetRepositoryKey(1);
    order->SetRepositoryKey(2);
    link->SetRepositoryKey(3);
    item->SetRepositoryKey(4);
    m_static->DeleteClass(item);

    EXPECT_EQ(m_static->FindClassByLink(2), order);
    EXPECT_EQ(m_static->FindAssociationByLink(3), link);
    // Key 1 was replaced by 2, key 3 belongs to an association, and key 4 went with its class.
    // None may still lead to a class.
    for (const RepositoryKey key : {1, 3, 4})
        EXPECT_EQ(m_static->FindClassByLink(key), nullptr) << key;
}

TEST_F(ClassTest, DeletionTakesRolesMembersAndTheTypeName)
{
    CMMClass* order = Class("Order");
    CMMClass* item = Class("Item");
    order->CreateAttribute("total");
    order->CreateOperation("Ship");
    Link(order, item);
    Settle();

    m_static->DeleteClass(order);
    // The order matters here: links go first, then the class is announced, then its members.
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::DeletingAssociation, Msg::DeletingClass, Msg::DeletingAttribute,
                                            Msg::DeletingOperation));
    EXPECT_TRUE(item->GetRoleList().empty());
    EXPECT_FALSE(m_project->GetTypeList().Contains("Order"));
    EXPECT_TRUE(m_project->IsModified());
}

TEST_F(ClassTest, DeletingAGeneratedOperationLeavesNoPointerAndRepairBringsItBack)
{
    EnableGenerator();
    CMMClass* order = Class("Order");
    // The constructor is made current so that its deletion has to clear this pointer as well as
    // the entry for the generated operation.
    order->SetCurrentOperation(order->FindOperationByName("Order"));
    // The callback deletes the very operation being visited, so the walk must not depend on it
    // afterwards.
    order->ForEachOperation([order](CMMClassOperation* operation) { order->DeleteOperation(operation); });
    EXPECT_TRUE(order->GetSelfGeneratedState(SelfGenerated::Constructor).IsNone());
    EXPECT_TRUE(order->GetSelfGeneratedState(SelfGenerated::Destructor).IsNone());
    EXPECT_EQ(order->GetCurrentOperation(), nullptr);
    Settle();

    m_static->RepairSelfGenerated();
    EXPECT_THAT(NamesOf(order->GetOperationList()), ElementsAre("Order", "~Order"));
    EXPECT_EQ(TakeMessages().back(), Msg::RepairComplete);
}

TEST_F(ClassTest, ACancelledRepairSaysSoAndKeepsWhatItHasDone)
{
    EnableGenerator();
    const std::array classes = {Class("A"), Class("B")};
    for (CMMClass* each : classes)
        each->DeleteOperation(each->GetOperationList().First());
    Settle();

    // The cancellation comes at the second step: A has its constructor back by then, B doesn't.
    // What was repaired stays, and the progress window must be closed on this way out too.
    m_host.cancelAtStep = 2;
    m_static->RepairSelfGenerated();
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::RepairStart, Msg::CreatingOperation, Msg::RepairAborted));
    EXPECT_NE(classes[0]->FindOperationByName("A"), nullptr);
    EXPECT_EQ(classes[1]->FindOperationByName("B"), nullptr);
    EXPECT_EQ(m_host.openProgressWindows, 0);
}

TEST_F(ClassTest, ADuplicateHasTheMembersAndItsOwnGeneratedOperations)
{
    EnableGenerator();
    CMMClass* order = Class("Order");
    order->CreateAttribute("total", "double")->SetDefaultValue("0");
    order->CreateOperation("Ship")->SetBodyCode("go();");
    // A generated operation that the user has removed must not return in the copy, although the
    // copy gets generated operations under its own name.
    order->DeleteOperation(order->FindOperationByName("Dump"));
    order->AddConstraint("paid");
    order->SetClassPreText("// before");
    order->SetHeaderFilePath("order.h");

    CMMClass* copy = order->Duplicate();
    const std::string name = copy->GetName();
    EXPECT_THAT(name, testing::StartsWith("Order_"));
    EXPECT_THAT(NamesOf(copy->GetOperationList()), ElementsAre(name, "~" + name, "Serialize", "Ship"));
    // The entry must point to the copy's own operation. One pointing into the original would
    // dangle once that class is deleted.
    EXPECT_EQ(copy->GetSelfGeneratedState(SelfGenerated::Serialize).GetOperation(),
              copy->FindOperationByName("Serialize"));
    EXPECT_EQ(copy->FindOperationByName("Ship")->GetBodyCode(), "go();");
    EXPECT_EQ(copy->FindAttributeByName("total")->GetType(), "double");
    EXPECT_EQ(copy->GetClassPreText(), "// before");
    // The file path and the constraints stay behind, while the text before the class, the types
    // and the bodies are copied.
    EXPECT_EQ(copy->GetHeaderFilePath(), "");
    EXPECT_TRUE(copy->GetConstraintList().empty());
}

TEST_F(ClassTest, ADragToAnotherProjectCopiesUnlessTheNameIsTaken)
{
    CMMSystem* source = EnterNewSystem(m_static, "Here");
    CMMClass* order = Class("Order");
    order->CreateAttribute("total")->LinkToColumn(5);
    CMMClass* item = Class("Item");
    CMMOMTStatic* other = NewProject()->GetStaticModel();
    CMMSystem* target = EnterNewSystem(other, "There");
    other->CreateClass("Item");

    // The target already has an "Item", so this class stays where it is. "Order" has a free name
    // and leaves the source model.
    m_static->MoveClass(item, target, source, TransferMode::Move);
    m_static->MoveClass(order, target, source, TransferMode::Move);

    EXPECT_THAT(ClassNames(), ElementsAre("Item"));
    ASSERT_THAT(NamesOf(other->GetClassList()), ElementsAre("Item", "Order"));
    // Looked up in the target by name, since the class there belongs to the other model. The
    // column number comes along, so the repository links are now counted there and no longer in
    // the source.
    const CMMClassAttribut* total = other->FindClassByName("Order")->FindAttributeByName("total");
    EXPECT_EQ(total->GetOwner(), other);
    EXPECT_EQ(total->GetColumnId(), 5);
    EXPECT_TRUE(other->HasRepositoryLinks());
    EXPECT_FALSE(m_static->HasRepositoryLinks());
}

TEST_F(ClassTest, OnlyUnusedTypesLeaveTheTypeList)
{
    CMMClass* order = Class("Order");
    order->CreateAttribute("total", "Money");
    order->CreateOperation("When", "Date");
    for (const char* type : {"Money", "Date", "Unused"})
        m_project->AddType(type);
    Settle();

    // "Order" is a class, while "Money" and "Date" are used by its members. "float" is used by
    // nothing here and stays all the same.
    for (const char* type : {"float", "Order", "Money", "Date", "Unused"})
        m_static->RemoveUnusedType(type);
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("Removing type: 'Unused'"));
    EXPECT_FALSE(m_project->GetTypeList().Contains("Unused"));
}

TEST_F(ClassTest, ConstraintsAreBracedAndNeverAddedTwice)
{
    CMMClass* order = Class("Order");
    // The first three texts all become "{a > 0}" once trimmed and given their missing braces, so
    // one is kept. The empty and the blank text both become "{empty constraint}", again one entry.
    for (const char* text : {" a > 0 ", "{a > 0}", "a > 0}", "{b", "", " \t"})
        order->AddConstraint(text);
    EXPECT_THAT(NamesOf(order->GetConstraintList()), ElementsAre("{a > 0}", "{b}", "{empty constraint}"));

    Settle();
    CMMConstraint* constraint = order->FindConstraintByText("{b}");
    // Unlike when adding, a blank text is ignored here: the constraint keeps "{b}" and the project
    // stays unmodified.
    constraint->SetName("  ");
    EXPECT_FALSE(m_project->IsModified());
    EXPECT_EQ(constraint->SetName("c"), "{b}");
    EXPECT_EQ(constraint->GetName(), "{c}");
}

} // namespace
} // namespace pwk

/*
 * Translates a tree node's numeric code into a plan: the page and tab to show, what the inspector
 * does, the object and control concerned, the help topic and any extra action. PlanNodeView()
 * chooses by the leading digit: codes 0 to 2 are the project levels, 3 to 8 lead conventional
 * panels and 9 the addressable ones. For conventional panels the remaining digits name the part,
 * and their number counts as well as their value. No widget or panel is touched; a code without a
 * view gives a default-constructed plan. The other public functions answer separate questions
 * about page names, front tabs and actions.
 */
#include "ui/tree/NodeViewPlan.h"

namespace qorv {

namespace {

// The replica's model name of a conventional panel digit (TarnA-C and DuntA-C use BromA-C's).
QString ConvModelNameOfDigit(int Digit)
{
    // Digit must be 3 to 8, since the table is indexed without a check: 3 gives KelmA, 6 BromA and
    // 8 BromC. Both callers limit it beforehand.
    static const char *const Names[] = {"KelmA", "KelmB", "KelmC", "BromA", "BromB", "BromC"};
    return QLatin1String(Names[Digit - 3]);
}

// Digits 3 to 5 become page types 0 to 2, while 6 to 8 stay as they are; PageControlName() undoes
// this mapping.
int ConvPageType(int Digit) { return Digit <= 5 ? Digit - 3 : Digit; }

TNodeViewPlan ProjectPlan(int Code)
{
    TNodeViewPlan plan;
    plan.Code = Code;
    plan.Action = TViewAction::CloseProject;
    plan.HideAllPages = true;
    plan.Inspect = TInspectMode::Show;
    static const TViewObject Objects[] = {TViewObject::Project, TViewObject::Region, TViewObject::Site};
    static const char *const Topics[] = {"Project", "Region", "Site"};
    // PlanNodeView() lets only codes 0 to 2 through to here, so the code can index both tables
    // directly.
    plan.Object = Objects[Code];
    plan.HelpTopic = QLatin1String(Topics[Code]);
    return plan;
}

// Code 3421 arrives as Digit 3, Rest 421 and RestDigits 3. The lambdas write into the local plan;
// an unknown Rest returns a fresh empty plan instead, so a tab or page set before that point does
// not leak out.
TNodeViewPlan ConventionalPlan(int Code, int Digit, int Rest, int RestDigits)
{
    TNodeViewPlan plan;
    const QString m = ConvModelNameOfDigit(Digit);
    const bool kelm = Digit <= 5;
    const QString folder = kelm ? QStringLiteral("Kelm_CONV\\") : QStringLiteral("Kelm_PLUS\\");
    // Dialer topics come from this folder for both families, whereas the IDC, NAC, account and
    // event topics follow the family's own folder.
    const QString conv = QStringLiteral("Kelm_CONV\\");
    plan.PageType = ConvPageType(Digit);
    plan.Page = QStringLiteral("pc") + m;
    const QString panelTab = QStringLiteral("ts") + m + QStringLiteral("Panel");
    const QString dialerTab = QStringLiteral("ts") + m + QStringLiteral("Dialer");
    const auto dialer = [&](const char *Sub) {
        plan.Tab = dialerTab;
        plan.SubTab = dialerTab + QLatin1String(Sub);
    };
    const auto hide = [&](const QString &Topic) {
        plan.Inspect = TInspectMode::Hide;
        plan.HelpTopic = Topic;
    };
    const auto inspectAt = [&](TViewObject Object, int Index, const QString &Control) {
        plan.Inspect = TInspectMode::InspectAt;
        plan.Object = Object;
        plan.Index = Index;
        plan.Control = Control;
    };
    // For KelmA and "System" the control is lbKelmAEventsSystem. Only Kelm plans ask for a refresh
    // and the dialer choice: on those panels Dialer_Model decides which of two sets of event
    // objects ViewObjects() returns.
    const auto list = [&](TViewObject Object, const char *Name) {
        plan.Inspect = TInspectMode::ListSelection;
        plan.Object = Object;
        plan.Control = QStringLiteral("lb") + m + QStringLiteral("Events") + QLatin1String(Name);
        plan.KelmDialerChoice = kelm;
        if (kelm)
            plan.Action = TViewAction::RefreshEventLists;
    };

    // Rest alone cannot tell codes 3 and 30 apart, as both leave 0. The digit count does: 3 has no
    // further digit and shows the panel settings, 30 has one and shows the contact.
    if (RestDigits == 0) {
        plan.Tab = panelTab;
        plan.Inspect = TInspectMode::Show;
        plan.Object = TViewObject::PanelSettings;
    } else if (RestDigits == 1) {
        switch (Rest) {
        case 0: plan.Tab = panelTab; plan.Inspect = TInspectMode::Show; plan.Object = TViewObject::Contact; break;
        case 1: plan.Tab = panelTab; plan.Inspect = TInspectMode::Show; plan.Object = TViewObject::Banner; break;
        case 2: plan.Tab = panelTab; hide(folder + QStringLiteral("IDCs")); break;
        case 3: plan.Tab = panelTab; hide(folder + QStringLiteral("NACs")); break;
        case 4: dialer("Configuration"); hide(conv + QStringLiteral("Dialer")); break;
        case 5:
            plan.Tab = QStringLiteral("ts") + m + QStringLiteral("Peripherals");
            plan.Action = TViewAction::RefreshPeripherals;
            hide(kelm ? conv + QStringLiteral("PERIPHERALS") : folder + QStringLiteral("Peripherals"));
            break;
        default: return {};
        }
    } else if (RestDigits == 2) {
        // Zones count from 0 in the code and NACs from 1. Code 325 has group 2 and n 5, so it
        // shows IDC zone 6 on pnlKelmAIDC6; code 331 shows NAC 1, and 330 has no view.
        const int group = Rest / 10, n = Rest % 10;
        if (group == 2) {
            plan.Tab = panelTab;
            inspectAt(TViewObject::IDCZone, n + 1, QStringLiteral("pnl%1IDC%2").arg(m).arg(n + 1));
        } else if (group == 3 && n >= 1) {
            plan.Tab = panelTab;
            inspectAt(TViewObject::NACZone, n, QStringLiteral("pnl%1NAC%2").arg(m).arg(n));
        } else if (Rest == 41) {
            dialer("Configuration");
            hide(conv + QStringLiteral("Dialer_Configuration"));
        } else if (Rest == 42) {
            dialer("Accounts");
            hide(folder + QStringLiteral("Accounts"));
        } else if (Rest == 43) {
            dialer("System");
            hide(folder + QStringLiteral("Events"));
        } else {
            return {};
        }
    } else {
        switch (Rest) {
        case 411:
            dialer("Configuration");
            inspectAt(TViewObject::Dialer, 0, QStringLiteral("img") + m + QStringLiteral("Dialer"));
            plan.HelpTopic = conv + QStringLiteral("Dialer_Basic_Configuration");
            break;
        case 412:
            dialer("Configuration");
            inspectAt(TViewObject::DialerConfig, 0, QStringLiteral("img") + m + QStringLiteral("DialerAdvanceConfiguration"));
            plan.HelpTopic = conv + QStringLiteral("Dialer_Advance_Configuration");
            break;
        case 421: case 422:
            dialer("Accounts");
            inspectAt(TViewObject::Account, Rest - 420, QStringLiteral("img%1Account%2").arg(m).arg(Rest - 420));
            break;
        case 431: dialer("System"); list(TViewObject::SystemEvents, "System"); break;
        case 432: dialer("IDC"); list(TViewObject::IDCEvents, "IDC"); break;
        case 433: dialer("NAC"); list(TViewObject::NACEvents, "NAC"); break;
        case 434:
            // The Restore list exists for Kelm panels only. FirstDialerOnly then makes
            // ViewObjects() return nothing unless Dialer_Model is 0.
            if (!kelm)
                return {};
            dialer("Restore");
            list(TViewObject::RestoreEvents, "Restore");
            plan.FirstDialerOnly = true;
            break;
        default: return {};
        }
        // Covers the dialer and account nodes, whose objects also depend on the Kelm dialer model;
        // the event lists have set the flag in list(). The unused values between 412 and 421 have
        // already returned.
        if (Rest >= 411 && Rest <= 422)
            plan.KelmDialerChoice = kelm;
    }
    plan.Code = Code;
    return plan;
}

// Compares whole codes, because a longer code need not belong to the same kind of node as its
// prefix: 94 is the accounts page, 942 a group on it, and 9421 to 9428 are IP dialers 1 to 8.
TNodeViewPlan AddressablePlan(int Code, int Model, int Edition)
{
    TNodeViewPlan plan;
    plan.Code = Code;
    plan.PageType = Model;
    plan.Addressable = true;
    plan.Page = QStringLiteral("pcTovra");
    const auto tab = [&](const char *Name) { plan.Tab = QStringLiteral("tsTovra") + QLatin1String(Name); };
    const auto hide = [&](const char *Name, const QString &Topic = QString()) {
        tab(Name);
        plan.Inspect = TInspectMode::Hide;
        plan.HelpTopic = Topic;
    };
    const auto inspectAt = [&](const char *Tab, TViewObject Object, int Index, const QString &Control) {
        tab(Tab);
        plan.Inspect = TInspectMode::InspectAt;
        plan.Object = Object;
        plan.Index = Index;
        plan.Control = Control;
    };
    // The editors come back to the panel's node: its front shows, behind the editor already.
    const auto editor = [&](TViewAction Action) {
        plan.Tab = FrontTabName(Edition, Model);
        plan.Action = Action;
        plan.ReselectPanelNode = true;
    };
    const QString accounts = QStringLiteral("Tovra\\Accounts");

    if (Code == 9 || Code == 90 || Code == 91) {
        plan.Tab = FrontTabName(Edition, Model);
        plan.Inspect = TInspectMode::Show;
        plan.Object = Code == 9 ? TViewObject::TovraPanel : Code == 90 ? TViewObject::Contact : TViewObject::Banner;
    } else if (Code == 92) {
        hide("NACs", QStringLiteral("Kelm_PLUS\\NACs"));
    } else if (Code == 93) {
        editor(TViewAction::OpenZoneEditor);
    } else if (Code == 910) {
        editor(TViewAction::OpenCorrelationEditor);
    } else if (Code == 911) {
        editor(TViewAction::OpenUserKeyEditor);
    } else if (Code == 94 || Code == 945) {
        hide("CMS", accounts);
    } else if (Code == 942) {
        hide("CMS");
    } else if (Code == 941) {
        inspectAt("CMS", TViewObject::TelcoDialer, 0, QStringLiteral("imgTovraCMSDialer"));
    } else if (Code == 943 || Code == 944) {
        // 943 gives account 1 and 944 account 2. Their neighbours 942 and 945 are handled above as
        // nodes that hide the inspector.
        inspectAt("CMS", TViewObject::TelcoAccount, Code - 942, QStringLiteral("imgTovraCMSAccount%1").arg(Code - 942));
    } else if (Code == 946) {
        inspectAt("CMS", TViewObject::OffPremise, 0, QStringLiteral("imgTovraCMSOffPremiseDefaults"));
        // Must follow inspectAt(), which sets InspectAt and would overwrite this mode.
        plan.Inspect = TInspectMode::InspectAlone;
    } else if (Code >= 9421 && Code <= 9428) {
        inspectAt("CMS", TViewObject::IPDialer, Code - 9420, QStringLiteral("imgTovraCMSIPDialer%1").arg(Code - 9420));
    } else if (Code >= 9451 && Code <= 9458) {
        inspectAt("CMS", TViewObject::IPAccount, Code - 9450, QStringLiteral("imgTovraCMSIPAccount%1").arg(Code - 9450));
        plan.TellInspectorPanel = true;
    } else if (Code == 95) {
        tab("Communication");
        plan.Inspect = TInspectMode::Show;
        // The plan leaves the choice open: ViewObjects() picks the modem, COM port or TCP/IP
        // object from the panel's Connection_Type.
        plan.Object = TViewObject::Connection;
    } else if (Code >= 951 && Code <= 953) {
        static const TViewObject Objects[] = {TViewObject::Modem, TViewObject::ComPort, TViewObject::TCPIP};
        static const char *const Pictures[] = {"ImgTovraDialer", "ImgTovraComPort", "ImgTovraTCPIP"};
        inspectAt("Communication", Objects[Code - 951], 0, QLatin1String(Pictures[Code - 951]));
        plan.Inspect = TInspectMode::InspectAlone;
        // Codes 951, 952 and 953 become 0, 1 and 2. The same offset indexes both tables above, so
        // their entries must stay in this order.
        plan.ConnectionMethod = Code - 951;
    } else if (Code == 96) {
        tab("Events");
        plan.Action = TViewAction::FillTovraEvents;
        plan.Inspect = TInspectMode::ListSelection;
        plan.Object = TViewObject::TovraEvents;
        plan.Control = QStringLiteral("lbTovraEvents");
    } else if (Code == 97) {
        inspectAt("Printer", TViewObject::Printer, 0, QStringLiteral("imgTovraPrinter"));
        plan.Inspect = TInspectMode::InspectAlone;
    } else if (Code == 98) {
        hide("Annunciators");
    } else if (Code == 99) {
        hide("Devices");
    } else if (Code >= 981 && Code <= 988) {
        inspectAt("Annunciators", TViewObject::Annunciator, Code - 980,
                  QStringLiteral("imgTovraAnnunciator%1").arg(Code - 980));
    } else if (Code == 991) {
        editor(TViewAction::OpenDeviceWindow);
    } else if (Code == 992) {
        editor(TViewAction::OpenDeviceMap);
    } else {
        return {};
    }
    return plan;
}

// Counts the divisions by 10 until one digit is left: 9421 goes through 942 and 94 to 9 and gives
// 4. Zero and negative codes count as one digit.
int DigitCount(int Code)
{
    int digits = 1;
    for (int rest = Code; rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

} // namespace

// Type 0 becomes digit 3 and gives pcKelmA; type 7 is used as it is and gives pcBromB. Types 12 to
// 19 share one page control, and anything else, such as 3 to 5 or 9 to 11, gives a null string.
QString PageControlName(int PageType)
{
    if (PageType >= 0 && PageType <= 2)
        return ConvModelNameOfDigit(PageType + 3).prepend(QStringLiteral("pc"));
    if (PageType >= 6 && PageType <= 8)
        return ConvModelNameOfDigit(PageType).prepend(QStringLiteral("pc"));
    if (PageType >= 12 && PageType <= 19)
        return QStringLiteral("pcTovra");
    return QString();
}

// An edition of 3 to 6 picks the front by itself, whatever the model: 5 gives index 2,
// tsPaskPanel. Otherwise models 12 to 19 share a front in pairs, so 14 and 15 both give index 1,
// tsOrvelPanel, which is also the answer when neither value is in range. The index therefore stays
// within 0 to 3.
QString FrontTabName(int Edition, int Model)
{
    static const char *const Fronts[] = {"tsTarnPanel", "tsOrvelPanel", "tsPaskPanel", "tsHobePanel"};
    // The lines by model: TarnD/E, RuvoA/B, LornA/B, GavyA/B.
    const int line = Edition >= 3 && Edition <= 6 ? Edition - 3 : Model >= 12 && Model <= 19 ? (Model - 12) / 2 : 1;
    return QLatin1String(Fronts[line]);
}

TNodeViewPlan PlanNodeView(int Code, int Model, int Edition)
{
    if (Code >= 0 && Code <= 2)
        return ProjectPlan(Code);
    const int digits = DigitCount(Code);
    if (digits > 4)
        return {};
    // Strips the code to its leading digit: 3421 gives 3 after three divisions. Below, power
    // reaches 1000, so the rest is 421 with 3 digits. Passing that digit count on keeps leading
    // zeros of the rest significant. A negative code stays negative here and is turned away by the
    // test for less than 3.
    int first = Code;
    for (int i = 1; i < digits; ++i)
        first /= 10;
    if (first == 9)
        return AddressablePlan(Code, Model, Edition);
    if (first < 3)
        return {};
    int power = 1;
    for (int i = 1; i < digits; ++i)
        power *= 10;
    return ConventionalPlan(Code, first, Code % power, digits - 1);
}

// A new action that opens a window has to be added to these cases, since the default quietly
// answers false.
bool OpensWindow(TViewAction Action)
{
    switch (Action) {
    case TViewAction::OpenZoneEditor:
    case TViewAction::OpenCorrelationEditor:
    case TViewAction::OpenUserKeyEditor:
    case TViewAction::OpenDeviceWindow:
    case TViewAction::OpenDeviceMap:
        return true;
    default:
        return false;
    }
}

} // namespace qorv

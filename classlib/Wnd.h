// Window objects, message maps and command routing.
//
// Message maps. Every class derived from CCmdTarget that handles messages
// declares DECLARE_MESSAGE_MAP() and defines its table between
// BEGIN_MESSAGE_MAP(cls, base) and END_MESSAGE_MAP(). Lookups walk the table
// of the object's class, then its base class's table, and so on, so a derived
// entry hides the base's entry for the same message or command.
//
// An entry holds what it matches (a window message, WM_COMMAND with a
// notification code and an id range, WM_NOTIFY with a notification code and
// an id range, or a message reflected back to a child control) and a small
// captureless lambda, written by the entry macro, that decodes WPARAM and
// LPARAM and calls the typed handler, e.g. `void OnSize(UINT type, int cx,
// int cy)`. Only ON_MESSAGE handlers see the raw WPARAM/LPARAM. A handler
// that wants the default processing calls the base class's handler (or
// Default()) itself.
//
// Window objects. Each thread keeps a map HWND -> CWnd*. Windows created
// through CreateEx or CDialog are bound by a creation hook before their first
// message, so OnCreate and OnInitDialog can create children; the entry goes
// at WM_NCDESTROY, after which PostNcDestroy runs (objects that delete
// themselves do it there). A window's user data is never used. Existing
// controls are subclassed (SubclassWindow, SubclassDlgItem): they keep their
// real window class. FromHandle returns temporary wrappers for windows without
// an object; those live until the next idle time (AfxDeleteTempMaps).
//
// Reflection. WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, and WM_DRAWITEM and
// WM_MEASUREITEM of controls are first offered to the object of the child
// control that sent them (OnChildNotify; the ..._REFLECT entries). A plain
// reflect entry ends the message there; an ..._EX entry returns FALSE to pass
// it on to the parent as well. A reflected CtlColor that returns NULL passes
// on. Owner-drawn menu items reach the CMenu object of their menu handle.
//
// Command routing. OnCmdMsg looks up the object's own table; CFrameWnd asks
// its active page, then itself, then the application; a child dialog page
// passes a command it does not handle to its parent's OnCmdMsg.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "classlib/Object.h"
#include "classlib/Rect.h"
#include "classlib/String.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CFont;
class CMenu;
class CWnd;

#define afx_msg

// The class library's own messages.
#define WM_SETMESSAGESTRING 0x0362 // wParam command id or lParam text: status-bar prompt
#define WM_IDLEUPDATECMDUI 0x0363  // idle update of the command states of bars

// Codes of OnCmdMsg besides the WM_COMMAND notification codes (0..0xFFFF).
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)

// The old message number under which all WM_CTLCOLOR* messages are mapped.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// Marks an entry as a message reflected to the control that sent it.
#define AFX_REFLECT 0x10000u

// What an entry's thunk receives.
struct AFX_MSGCALL
{
    UINT nMessage; // the window message, or WM_COMMAND / WM_NOTIFY for commands
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;         // command or control id
    void* pExtra;     // NMHDR* of WM_NOTIFY, CCmdUI* of CN_UPDATE_COMMAND_UI
    LRESULT* pResult; // the message result
};

// Calls the handler; returns whether the message counts as handled.
typedef BOOL (*AFX_MSGTHUNK)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage; // window message, WM_COMMAND, WM_NOTIFY or AFX_REFLECT | message; 0 ends the table
    UINT nCode;    // notification code, or CN_UPDATE_COMMAND_UI
    UINT nID;      // first id (commands and notifications only)
    UINT nLastID;  // last id
    AFX_MSGTHUNK pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Handler lookup without calling it (OnCmdMsg's last argument).
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
};

// The extra data of a notification routed through OnCmdMsg.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                                                                                \
  protected:                                                                                                 \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        typedef theClass ThisClass;                                                                          \
        typedef baseClass TheBaseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        0, 0, 0, 0, nullptr                                                                                  \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static_assert(sizeof(ThisClass) > 0, "");                                                                \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, messageEntries};                 \
    return &messageMap;                                                                                      \
    }

// Entry helpers: a window message whose thunk body is given.
#define AFX_MSG_ENTRY(msg, body)                                                                             \
    {msg, 0, 0, 0,                                                                                           \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         ThisClass* self = static_cast<ThisClass*>(target);                                                  \
         (void)self;                                                                                         \
         (void)call;                                                                                         \
         body;                                                                                               \
         return TRUE;                                                                                        \
     }},
#define AFX_RESULT(expr) (*call.pResult = (LRESULT)(expr))
#define AFX_CWND(h) CWnd::FromHandle((HWND)(h))
#define AFX_POINT CPoint(call.lParam)

// Application messages: LRESULT OnXxx(WPARAM, LPARAM).
#define ON_MESSAGE(msg, memberFxn) AFX_MSG_ENTRY(msg, AFX_RESULT(self->memberFxn(call.wParam, call.lParam)))

// Window messages with decoded arguments.
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, AFX_RESULT(self->OnCreate((LPCREATESTRUCT)call.lParam)))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, self->OnDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, self->OnClose())
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, self->OnPaint())
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, AFX_RESULT(self->OnQueryDragIcon()))
#define ON_WM_ERASEBKGND()                                                                                   \
    AFX_MSG_ENTRY(WM_ERASEBKGND, AFX_RESULT(self->OnEraseBkgnd(AfxTempDC((HDC)call.wParam))))
#define ON_WM_SIZE()                                                                                         \
    AFX_MSG_ENTRY(WM_SIZE,                                                                                   \
                  self->OnSize((UINT)call.wParam, (short)LOWORD(call.lParam), (short)HIWORD(call.lParam)))
#define ON_WM_MOVE()                                                                                         \
    AFX_MSG_ENTRY(WM_MOVE, self->OnMove((short)LOWORD(call.lParam), (short)HIWORD(call.lParam)))
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, self->OnTimer((UINT_PTR)call.wParam))
#define ON_WM_SHOWWINDOW()                                                                                   \
    AFX_MSG_ENTRY(WM_SHOWWINDOW, self->OnShowWindow((BOOL)call.wParam, (UINT)call.lParam))
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, self->OnGetMinMaxInfo((MINMAXINFO*)call.lParam))
#define ON_WM_WINDOWPOSCHANGED()                                                                             \
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged((WINDOWPOS*)call.lParam))
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
    AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging((WINDOWPOS*)call.lParam))
#define ON_WM_ACTIVATE()                                                                                     \
    AFX_MSG_ENTRY(WM_ACTIVATE,                                                                               \
                  self->OnActivate(LOWORD(call.wParam), AFX_CWND(call.lParam), HIWORD(call.wParam)))
#define ON_WM_NCACTIVATE() AFX_MSG_ENTRY(WM_NCACTIVATE, AFX_RESULT(self->OnNcActivate((BOOL)call.wParam)))
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(AFX_CWND(call.wParam)))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(AFX_CWND(call.wParam)))
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, self->OnLButtonDown((UINT)call.wParam, AFX_POINT))
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, self->OnLButtonUp((UINT)call.wParam, AFX_POINT))
#define ON_WM_LBUTTONDBLCLK()                                                                                \
    AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, self->OnLButtonDblClk((UINT)call.wParam, AFX_POINT))
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, self->OnRButtonDown((UINT)call.wParam, AFX_POINT))
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, self->OnRButtonUp((UINT)call.wParam, AFX_POINT))
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, self->OnMouseMove((UINT)call.wParam, AFX_POINT))
#define ON_WM_MOUSEWHEEL()                                                                                   \
    AFX_MSG_ENTRY(WM_MOUSEWHEEL, AFX_RESULT(self->OnMouseWheel(LOWORD(call.wParam),                          \
                                                               (short)HIWORD(call.wParam), AFX_POINT)))
#define ON_WM_SETCURSOR()                                                                                    \
    AFX_MSG_ENTRY(WM_SETCURSOR, AFX_RESULT(self->OnSetCursor(AFX_CWND(call.wParam), LOWORD(call.lParam),     \
                                                             HIWORD(call.lParam))))
#define ON_WM_CONTEXTMENU()                                                                                  \
    AFX_MSG_ENTRY(WM_CONTEXTMENU, self->OnContextMenu(AFX_CWND(call.wParam), AFX_POINT))
#define ON_WM_KEYDOWN()                                                                                      \
    AFX_MSG_ENTRY(WM_KEYDOWN, self->OnKeyDown((UINT)call.wParam, LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_KEYUP()                                                                                        \
    AFX_MSG_ENTRY(WM_KEYUP, self->OnKeyUp((UINT)call.wParam, LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_CHAR()                                                                                         \
    AFX_MSG_ENTRY(WM_CHAR, self->OnChar((UINT)call.wParam, LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, AFX_RESULT(self->OnGetDlgCode()))
#define ON_WM_HSCROLL()                                                                                      \
    AFX_MSG_ENTRY(WM_HSCROLL,                                                                                \
                  self->OnHScroll(LOWORD(call.wParam), HIWORD(call.wParam), AFX_CWND(call.lParam)))
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, AFX_RESULT(self->OnNcHitTest(AFX_POINT)))
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, self->OnSysCommand((UINT)call.wParam, call.lParam))
#define ON_WM_TIMECHANGE() AFX_MSG_ENTRY(WM_TIMECHANGE, self->OnTimeChange())
#define ON_WM_QUERYENDSESSION() AFX_MSG_ENTRY(WM_QUERYENDSESSION, AFX_RESULT(self->OnQueryEndSession()))
#define ON_WM_ENDSESSION() AFX_MSG_ENTRY(WM_ENDSESSION, self->OnEndSession((BOOL)call.wParam))
#define ON_WM_SETTINGCHANGE()                                                                                \
    AFX_MSG_ENTRY(WM_SETTINGCHANGE, self->OnSettingChange((UINT)call.wParam, (LPCSTR)call.lParam))
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, self->OnSysColorChange())
#define ON_WM_HELPINFO() AFX_MSG_ENTRY(WM_HELPINFO, AFX_RESULT(self->OnHelpInfo((HELPINFO*)call.lParam)))
#define ON_WM_INITMENUPOPUP()                                                                                \
    AFX_MSG_ENTRY(WM_INITMENUPOPUP, self->OnInitMenuPopup(AfxTempMenu((HMENU)call.wParam),                   \
                                                          LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_MENUSELECT()                                                                                   \
    AFX_MSG_ENTRY(WM_MENUSELECT,                                                                             \
                  self->OnMenuSelect(LOWORD(call.wParam), HIWORD(call.wParam), (HMENU)call.lParam))
// One handler for all WM_CTLCOLOR* messages: HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor).
#define ON_WM_CTLCOLOR()                                                                                     \
    AFX_MSG_ENTRY(WM_CTLCOLOR,                                                                               \
                  AFX_RESULT(self->OnCtlColor(AfxTempDC((HDC)call.wParam), AFX_CWND(call.lParam),            \
                                              call.nMessage - WM_CTLCOLORMSGBOX)))
#define ON_WM_DRAWITEM()                                                                                     \
    AFX_MSG_ENTRY(WM_DRAWITEM, self->OnDrawItem((int)call.wParam, (LPDRAWITEMSTRUCT)call.lParam);            \
                  AFX_RESULT(TRUE))
#define ON_WM_MEASUREITEM()                                                                                  \
    AFX_MSG_ENTRY(WM_MEASUREITEM, self->OnMeasureItem((int)call.wParam, (LPMEASUREITEMSTRUCT)call.lParam);   \
                  AFX_RESULT(TRUE))

// Commands: void OnXxx(); ranges: void OnXxx(UINT id).
#define ON_COMMAND(id, memberFxn)                                                                            \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id),                                                         \
     [](CCmdTarget* target, AFX_MSGCALL&) -> BOOL                                                            \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->memberFxn();                                                       \
         return TRUE;                                                                                        \
     }},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast),                                                     \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->memberFxn(call.nID);                                               \
         return TRUE;                                                                                        \
     }},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) ON_UPDATE_COMMAND_UI_RANGE(id, id, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast),                                     \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->memberFxn((CCmdUI*)call.pExtra);                                   \
         return TRUE;                                                                                        \
     }},

// Control notifications through WM_COMMAND: void OnXxx(); ranges: void OnXxx(UINT id).
#define ON_CONTROL(code, id, memberFxn)                                                                      \
    {WM_COMMAND, (UINT)(WORD)(code), (UINT)(id), (UINT)(id),                                                 \
     [](CCmdTarget* target, AFX_MSGCALL&) -> BOOL                                                            \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->memberFxn();                                                       \
         return TRUE;                                                                                        \
     }},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                        \
    {WM_COMMAND, (UINT)(WORD)(code), (UINT)(id), (UINT)(idLast),                                             \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->memberFxn(call.nID);                                               \
         return TRUE;                                                                                        \
     }},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// WM_NOTIFY: void OnXxx(NMHDR*, LRESULT*); ranges: void OnXxx(UINT id, NMHDR*, LRESULT*).
#define ON_NOTIFY(code, id, memberFxn)                                                                       \
    {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id),                                                        \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->memberFxn((NMHDR*)call.pExtra, call.pResult);                      \
         return TRUE;                                                                                        \
     }},
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                         \
    {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(idLast),                                                    \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->memberFxn(call.nID, (NMHDR*)call.pExtra, call.pResult);            \
         return TRUE;                                                                                        \
     }},

// Reflected to the control itself. _EX handlers return FALSE to let the parent
// handle the message as well.
#define ON_CONTROL_REFLECT(code, memberFxn)                                                                  \
    {AFX_REFLECT | WM_COMMAND, (UINT)(WORD)(code), 0, 0,                                                     \
     [](CCmdTarget* target, AFX_MSGCALL&) -> BOOL                                                            \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->memberFxn();                                                       \
         return TRUE;                                                                                        \
     }},
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                                               \
    {AFX_REFLECT | WM_COMMAND, (UINT)(WORD)(code), 0, 0,                                                     \
     [](CCmdTarget* target, AFX_MSGCALL&) -> BOOL { return static_cast<ThisClass*>(target)->memberFxn(); }},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    {AFX_REFLECT | WM_NOTIFY, (UINT)(code), 0, 0,                                                            \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->memberFxn((NMHDR*)call.lParam, call.pResult);                      \
         return TRUE;                                                                                        \
     }},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                                \
    {AFX_REFLECT | WM_NOTIFY, (UINT)(code), 0, 0, [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL {        \
         return static_cast<ThisClass*>(target)->memberFxn((NMHDR*)call.lParam, call.pResult);               \
     }},
// HBRUSH CtlColor(CDC*, UINT nCtlColor); NULL lets the parent answer.
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
    {AFX_REFLECT | WM_CTLCOLOR, 0, 0, 0,                                                                     \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         HBRUSH brush = static_cast<ThisClass*>(target)->CtlColor(AfxTempDC((HDC)call.wParam),               \
                                                                  call.nMessage - WM_CTLCOLORMSGBOX);        \
         *call.pResult = (LRESULT)brush;                                                                     \
         return brush != nullptr;                                                                            \
     }},
#define ON_WM_DRAWITEM_REFLECT()                                                                             \
    {AFX_REFLECT | WM_DRAWITEM, 0, 0, 0,                                                                     \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->DrawItem((LPDRAWITEMSTRUCT)call.lParam);                           \
         *call.pResult = TRUE;                                                                               \
         return TRUE;                                                                                        \
     }},
#define ON_WM_MEASUREITEM_REFLECT()                                                                          \
    {AFX_REFLECT | WM_MEASUREITEM, 0, 0, 0,                                                                  \
     [](CCmdTarget* target, AFX_MSGCALL& call) -> BOOL                                                       \
     {                                                                                                       \
         static_cast<ThisClass*>(target)->MeasureItem((LPMEASUREITEMSTRUCT)call.lParam);                     \
         *call.pResult = TRUE;                                                                               \
         return TRUE;                                                                                        \
     }},

// Temporary wrappers used by the entry macros.
CDC* AfxTempDC(HDC hDC);
CMenu* AfxTempMenu(HMENU hMenu);

// Owner of message maps and target of commands.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
  public:
    CCmdTarget() = default;

    // Looks for a handler of a command (nCode a WM_COMMAND notification code
    // or CN_UPDATE_COMMAND_UI with pExtra a CCmdUI*) or of a notification
    // (nCode MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY*) in this
    // object's tables and calls it. With pHandlerInfo only reports the
    // handler's object. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of the table chain that matches; ids are compared only
    // for WM_COMMAND and WM_NOTIFY entries.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

// The state of one command in a menu, on a toolbar or on another control,
// given to ON_UPDATE_COMMAND_UI handlers.
class CCmdUI
{
  public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1); // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);

    // Asks target's routing for the update handler of m_nID; TRUE when one ran.
    BOOL DoUpdate(CCmdTarget* pTarget);

    UINT m_nID = 0;
    UINT m_nIndex = 0;        // position in the menu or on the bar
    CMenu* m_pMenu = nullptr; // the menu, when updating a menu item
    CWnd* m_pOther = nullptr; // the bar or control otherwise
    UINT m_nIndexMax = 0;     // number of items
};

class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)
  public:
    CWnd();
    // A window created through this object is destroyed with it; an attached
    // or subclassed one is only released.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Handle map.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation. A NULL class name means the library's default window class.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Message processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(); // the default processing of the message being handled
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A message that this control sent to its parent, offered back first.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // PreTranslateMessage of the message's window and its parents up to
    // hWndStop or the first top-level window.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    // Window state.
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    DWORD GetStyle() const { return (DWORD)::GetWindowLongPtrA(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return (DWORD)::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
    int GetWindowText(LPSTR lpszString, int nMaxCount) const
    {
        return ::GetWindowTextA(m_hWnd, lpszString, nMaxCount);
    }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    CFont* GetFont() const;
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    HICON SetIcon(HICON hIcon, BOOL bBigIcon)
    {
        return (HICON)SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
    }

    // Relatives.
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    CWnd* GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

    // Size and position.
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE)
    {
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                   bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
    {
        lpwndpl->length = sizeof(WINDOWPLACEMENT);
        return ::GetWindowPlacement(m_hWnd, lpwndpl);
    }

    // Showing and painting.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
    }
    void SetRedraw(BOOL bRedraw = TRUE) { SendMessage(WM_SETREDRAW, bRedraw, 0); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }

    // Messages and timers.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr)
    {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

    // Dialog items.
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
    }
    void SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const
    {
        return (int)::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount);
    }
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE)
    {
        ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
    }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
    {
        ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
    }

    // Default handlers for the entry macros; each runs the default processing.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnTimeChange();
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // Menu items go to the CMenu object of their menu; the rest to the default.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    // Drops the temporary wrappers of this thread (see AfxDeleteTempMaps).
    static void DeleteTempMap();

  protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Runs after WM_NCDESTROY, when the object no longer has a window.
    virtual void PostNcDestroy();

    WNDPROC m_pfnSuper = nullptr; // the window procedure under ours
    BOOL m_bCreatedHere = FALSE;  // created by this object: destroyed with it

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);
    friend class CDialog;

    DECLARE_MESSAGE_MAP()

  private:
    void BindCreatedWindow(HWND hWnd);
    void ReleaseWindowAfterNcDestroy();
};

// The window procedure of every bound window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Creation hook: the next window created on this thread is bound to pWnd.
void AfxHookWindowCreate(CWnd* pWnd);
// Ends the hook; FALSE when no window was bound.
BOOL AfxUnhookWindowCreate();

// A window class with these attributes, registered on first use; the name
// stays valid for the life of the process. Without a small icon the system
// makes one from the icon's resource.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr, HICON hIconSm = nullptr);

// Registers the common controls' classes once.
void AfxInitCommonControls();

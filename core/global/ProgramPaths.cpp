#include "core/global/ProgramPaths.h"

ProgramPaths ProgramPaths::Under(const CString& programFolder)
{
    ProgramPaths p;
    p.programFolder = programFolder;
    p.sysFolder = programFolder + L"Sys\\";
    p.logFolder = programFolder + L"Log\\";
    p.usersFolder = programFolder + L"User\\";
    p.soundFolder = programFolder + L"Sound\\";
    p.dataFolder = programFolder + L"Data\\";
    p.htmlFolder = p.dataFolder + L"Html\\";
    p.updaterFolder = p.dataFolder + L"Updater\\";
    p.serverListCache = p.sysFolder + L"service.enc";
    p.serverIni = p.sysFolder + L"server.ini";
    p.loginIni = p.usersFolder + L"login.ini";
    p.staffCode = p.sysFolder + L"code.dat";
    p.staffLibrary = programFolder + L"Crewpane.dll";
    p.updaterPath = programFolder + L"Updater.exe";
    p.updaterSpare = p.updaterFolder + L"Updater.exe";
    p.clockPath = programFolder + L"Clock.exe";
    p.updaterManifest = programFolder + L"Updater.manifest";
    p.updaterManifestSpare = p.updaterFolder + L"Updater.manifest";
    p.updateList = programFolder + L"Update.txt";
    p.chartControl = programFolder + L"StockChartX.ocx";
    return p;
}

UserPaths UserPaths::For(const ProgramPaths& program, const CString& userId)
{
    UserPaths u;
    u.userFolder = program.usersFolder + userId + L"\\";
    u.chartTemplateFolder = u.userFolder + L"chart_template\\";
    u.settingIni = u.userFolder + L"setting.ini";
    u.screenIni = u.userFolder + L"screen.ini";
    u.toolbarIni = u.userFolder + L"toolbar.ini";
    u.historyDat = u.userFolder + L"history.dat";
    u.shareInfoDat = u.userFolder + L"shareinfo.dat";
    return u;
}

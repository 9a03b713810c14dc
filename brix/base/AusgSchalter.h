#pragma once
// Report and plot switches of chapter "ausg" (non-zero = on), with the values that hold without the chapter.

struct AusgSchalter {
    int protSyst = 1;
    int protQuer = 1;
    int protLast = 1;
    int protKomb = 0;
    int protAuflEinw = 1;
    int protAuflExtr = 1;
    int protAuflDesign = 0;
    int protSchnittgr = 1;
    int protBemess = 1;
    int protMNullPkt = 1;
    int protBrand = 0;
    int plotSyst = 1;
    int plotQuer = 0; // the cross-section picture is never drawn
    int plotMx = 1;
    int plotMy = 1;
    int plotMz = 1;
    int plotQz = 1;
    int plotQy = 1;
    int plotwz = 1;
    int plotwy = 1;
    int plotBiege = 1;
    int plotSchubZ = 1; // first copy of "plotSchub"
    int plotSchubY = 1; // second copy of "plotSchub"
    int plotZustandRelevant = 0;
    int plotZustandAlleXML = 0;
    int plotZustandAlleRTF = 0;
};

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bs" sourcelanguage="en">
<context>
    <name>Player</name>
    <message>
        <source>0.98x (refilling)</source>
        <translation>0,98x (puni rezervu)</translation>
    </message>
    <message>
        <source>Not playing</source>
        <translation>Ne svira</translation>
    </message>
    <message>
        <source>Live (HLS)</source>
        <translation>Uživo (HLS)</translation>
    </message>
    <message>
        <source>Reserve %1 s</source>
        <translation>Rezerva %1 s</translation>
    </message>
    <message>
        <source>Filling the reserve before starting…</source>
        <translation>Puni se rezerva prije starta…</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Veza</translation>
    </message>
    <message>
        <source>connected</source>
        <translation>spojeno</translation>
    </message>
    <message>
        <source>LOST</source>
        <translation>PREKINUTO</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Stanica</translation>
    </message>
    <message>
        <source>Song</source>
        <translation>Pjesma</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Brzina</translation>
    </message>
    <message>
        <source>Reconnects</source>
        <translation>Ponovna spajanja</translation>
    </message>
    <message>
        <source>Joined without loss</source>
        <translation>Spojeno bez gubitka</translation>
    </message>
    <message>
        <source>Joined with a gap</source>
        <translation>Spojeno s prekidom</translation>
    </message>
    <message>
        <source>Silence inserted</source>
        <translation>Ubačena tišina</translation>
    </message>
    <message>
        <source>The station does not answer, trying again…</source>
        <translation>Stanica ne odgovara, pokušavam ponovo…</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Spajanje…</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Svira</translation>
    </message>
    <message>
        <source>Connection lost, playing from the reserve (%1 s)</source>
        <translation>Veza prekinuta, svira iz rezerve (%1 s)</translation>
    </message>
    <message>
        <source>No connection, waiting for the station…</source>
        <translation>Nema veze, čekam stanicu…</translation>
    </message>
    <message>
        <source>Stops in %1 min</source>
        <translation>Gasi se za %1 min</translation>
    </message>
    <message>
        <source>This is not a valid link.</source>
        <translation>Ovo nije ispravan link.</translation>
    </message>
    <message>
        <source>The station does not answer. Check the link and the internet connection.</source>
        <translation>Stanica ne odgovara. Provjeri link i internet vezu.</translation>
    </message>
    <message>
        <source>This is a web page, not a stream link. On the station&apos;s site, look for a listening link (often ending in .pls, .m3u or /stream).</source>
        <translation>Ovo je web stranica, a ne link streama. Na stranici stanice potraži link za slušanje (često završava sa .pls, .m3u ili /stream).</translation>
    </message>
    <message>
        <source>The station sends a format this app does not play (only MP3 and AAC).</source>
        <translation>Stanica šalje format koji aplikacija ne pušta (samo MP3 i AAC).</translation>
    </message>
    <message>
        <source>The playlist contains no station link.</source>
        <translation>Lista ne sadrži nijedan link stanice.</translation>
    </message>
    <message>
        <source>This station is already in the list.</source>
        <translation>Ova stanica je već na listi.</translation>
    </message>
    <message>
        <source>Bosnia and Herzegovina</source>
        <translation>BiH</translation>
    </message>
    <message>
        <source>Serbia</source>
        <translation>Srbija</translation>
    </message>
    <message>
        <source>Croatia</source>
        <translation>Hrvatska</translation>
    </message>
    <message>
        <source>Montenegro</source>
        <translation>Crna Gora</translation>
    </message>
    <message>
        <source>Folk</source>
        <translation>Narodna</translation>
    </message>
    <message>
        <source>Pop</source>
        <translation>Pop</translation>
    </message>
    <message>
        <source>Rock</source>
        <translation>Rock</translation>
    </message>
    <message>
        <source>News</source>
        <translation>Vijesti</translation>
    </message>
    <message>
        <source>Jazz</source>
        <translation>Jazz</translation>
    </message>
    <message>
        <source>Classical</source>
        <translation>Klasična</translation>
    </message>
    <message>
        <source>Electronic</source>
        <translation>Elektronska</translation>
    </message>
    <message>
        <source>Religious</source>
        <translation>Vjerska</translation>
    </message>
    <message>
        <source>All countries</source>
        <translation>Sve zemlje</translation>
    </message>
    <message>
        <source>All genres</source>
        <translation>Svi žanrovi</translation>
    </message>
    <message>
        <source>Added: </source>
        <translation>Dodano: </translation>
    </message>
</context>
</TS>

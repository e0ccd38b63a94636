<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bs" sourcelanguage="en">
<context>
    <name>AddStationDialog</name>
    <message>
        <source>Add station</source>
        <translation>Dodaj stanicu</translation>
    </message>
    <message>
        <source>Station link</source>
        <translation>Link stanice</translation>
    </message>
    <message>
        <source>Stream link, or a .pls or .m3u link</source>
        <translation>Link streama, ili .pls ili .m3u link</translation>
    </message>
    <message>
        <source>Name (optional)</source>
        <translation>Ime (nije obavezno)</translation>
    </message>
    <message>
        <source>Taken from the station if left empty</source>
        <translation>Ako ostane prazno, uzima se od stanice</translation>
    </message>
    <message>
        <source>Checking the link…</source>
        <translation>Provjeravam link…</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Edit station</source>
        <translation>Uredi stanicu</translation>
    </message>
    <message>
        <source>Add anyway</source>
        <translation>Ipak dodaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sačuvaj</translation>
    </message>
</context>
<context>
    <name>AddStationSheet</name>
    <message>
        <source>Search the catalog</source>
        <translation>Traži u katalogu</translation>
    </message>
    <message>
        <source>Thousands of stations from around the world</source>
        <translation>Hiljade stanica iz cijelog svijeta</translation>
    </message>
    <message>
        <source>Add by link</source>
        <translation>Dodaj link</translation>
    </message>
    <message>
        <source>If you have the station’s stream link</source>
        <translation>Ako imaš link streama stanice</translation>
    </message>
    <message>
        <source>Import stations…</source>
        <translation>Uvezi stanice…</translation>
    </message>
    <message>
        <source>From an M3U or PLS playlist file</source>
        <translation>Iz M3U ili PLS liste</translation>
    </message>
</context>
<context>
    <name>AlarmIndicator</name>
    <message>
        <source>Snoozed until %1</source>
        <translation>Odgođen do %1</translation>
    </message>
    <message>
        <source>Alarm snoozed until %1</source>
        <translation>Alarm odgođen do %1</translation>
    </message>
    <message>
        <source>Alarm at %1</source>
        <translation>Alarm u %1</translation>
    </message>
    <message>
        <source>Alarm settings</source>
        <translation>Postavke alarma</translation>
    </message>
</context>
<context>
    <name>AlarmRingScreen</name>
    <message>
        <source>The station does not answer; the built-in tone rings.</source>
        <translation>Stanica ne odgovara, zvoni rezervni zvuk.</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <translation>Odgodi 10 min</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ugasi</translation>
    </message>
</context>
<context>
    <name>CatalogFooter</name>
    <message>
        <source>Try again</source>
        <translation>Pokušaj ponovo</translation>
    </message>
    <message>
        <source>Show more</source>
        <translation>Prikaži još</translation>
    </message>
    <message>
        <source>Data: %1</source>
        <translation>Podaci: %1</translation>
    </message>
</context>
<context>
    <name>CatalogScreen</name>
    <message>
        <source>Station catalog</source>
        <translation>Katalog stanica</translation>
    </message>
    <message>
        <source>The catalog cannot be reached. Check the internet connection or try again later.</source>
        <translation>Katalog nije dostupan. Provjeri internet ili pokušaj kasnije.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Pokušaj ponovo</translation>
    </message>
    <message>
        <source>No stations for this search.</source>
        <translation>Nema stanica za ovu pretragu.</translation>
    </message>
    <message>
        <source>Search all countries</source>
        <translation>Traži u svim zemljama</translation>
    </message>
</context>
<context>
    <name>CatalogSearchField</name>
    <message>
        <source>Station name</source>
        <translation>Naziv stanice</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Očisti</translation>
    </message>
</context>
<context>
    <name>CatalogTile</name>
    <message>
        <source>Checking the link…</source>
        <translation>Provjeravam link…</translation>
    </message>
    <message>
        <source>Already in your list</source>
        <translation>Već je na listi</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Poslušaj</translation>
    </message>
</context>
<context>
    <name>ClearHistoryDialog</name>
    <message>
        <source>Clear the song history?</source>
        <translation>Obrisati historiju pjesama?</translation>
    </message>
    <message>
        <source>Every song in the list is removed.</source>
        <translation>Sve pjesme se brišu s liste.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Obriši</translation>
    </message>
</context>
<context>
    <name>DeleteStationDialog</name>
    <message>
        <source>Delete %1?</source>
        <translation>Obrisati %1?</translation>
    </message>
    <message>
        <source>The station is removed from the list.</source>
        <translation>Stanica se uklanja sa liste.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Obriši</translation>
    </message>
</context>
<context>
    <name>DetailsScreen</name>
    <message>
        <source>Connection details</source>
        <translation>Detalji veze</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Događaji</translation>
    </message>
</context>
<context>
    <name>DialogActions</name>
    <message>
        <source>Cancel</source>
        <translation>Odustani</translation>
    </message>
</context>
<context>
    <name>Events</name>
    <message>
        <source>Connected to the station (server %1)</source>
        <translation>Spojeno na stanicu (server %1)</translation>
    </message>
    <message>
        <source>Reconnected (attempt %1, server %2)</source>
        <translation>Ponovo spojeno (pokušaj %1, server %2)</translation>
    </message>
    <message>
        <source>The station closed the connection</source>
        <translation>Stanica je zatvorila vezu</translation>
    </message>
    <message>
        <source>No data for 5 s, reconnecting</source>
        <translation>Nema podataka 5 s, ponovno spajanje</translation>
    </message>
    <message>
        <source>Connection error: %1</source>
        <translation>Greška veze: %1</translation>
    </message>
    <message>
        <source>The station sends neither MP3 nor AAC</source>
        <translation>Stanica ne šalje MP3 ni AAC</translation>
    </message>
    <message>
        <source>The internet is down, staying on server %1</source>
        <translation>Internet ne radi, ostajem na serveru %1</translation>
    </message>
    <message>
        <source>The other servers do not answer either: the internet is down, staying on server %1</source>
        <translation>Ni drugi serveri ne odgovaraju: internet ne radi, ostajem na serveru %1</translation>
    </message>
    <message>
        <source>Server %1 does not answer and %2 does: switching</source>
        <translation>Server %1 ne odgovara, a %2 radi: prelazim</translation>
    </message>
    <message>
        <source>Network changed: %1</source>
        <translation>Mreža promijenjena: %1</translation>
    </message>
    <message>
        <source>Song: %1</source>
        <translation>Pjesma: %1</translation>
    </message>
    <message>
        <source>Joined with a gap: part of the programme skipped</source>
        <translation>Spojeno s prekidom: dio programa preskočen</translation>
    </message>
    <message>
        <source>Joined without loss (%1 s repeated, dropped)</source>
        <translation>Spojeno bez gubitka (ponovljeno %1 s izbačeno)</translation>
    </message>
    <message>
        <source>Joined without loss (%1 s repeated, dropped; %2 damaged frames)</source>
        <translation>Spojeno bez gubitka (ponovljeno %1 s izbačeno, %2 oštećenih okvira)</translation>
    </message>
    <message>
        <source>Started with a reserve of %1 s</source>
        <translation>Start s rezervom %1 s</translation>
    </message>
    <message>
        <source>The player connected</source>
        <translation>Plejer se spojio</translation>
    </message>
    <message>
        <source>The player connected (%1)</source>
        <translation>Plejer se spojio (%1)</translation>
    </message>
    <message>
        <source>Skipped %1 s so that the delay stays as before</source>
        <translation>Preskočeno %1 s da kašnjenje ostane kao prije</translation>
    </message>
    <message>
        <source>HLS: the player loads the station directly</source>
        <translation>HLS: plejer učitava stanicu direktno</translation>
    </message>
    <message>
        <source>HLS: playing</source>
        <translation>HLS: svira</translation>
    </message>
    <message>
        <source>HLS: playing again</source>
        <translation>HLS: ponovo svira</translation>
    </message>
    <message>
        <source>HLS: cannot load (%1)</source>
        <translation>HLS: ne mogu učitati (%1)</translation>
    </message>
    <message>
        <source>HLS: no data for 20 s, reloading</source>
        <translation>HLS: nema podataka 20 s, učitavam ponovo</translation>
    </message>
    <message>
        <source>HLS: player error (%1), reloading</source>
        <translation>HLS: greška plejera (%1), učitavam ponovo</translation>
    </message>
    <message>
        <source>HLS: reloading failed (%1)</source>
        <translation>HLS: ponovno učitavanje nije uspjelo (%1)</translation>
    </message>
    <message>
        <source>HLS: the network is back, loading now</source>
        <translation>HLS: mreža je tu, učitavam odmah</translation>
    </message>
    <message>
        <source>--- %1, reserve %2 s</source>
        <translation>--- %1, rezerva %2 s</translation>
    </message>
    <message>
        <source>Cannot play: %1</source>
        <translation>Ne mogu pustiti: %1</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Zaustavljeno</translation>
    </message>
    <message>
        <source>2% slower while the reserve fills</source>
        <translation>Sporije 2% dok se rezerva puni</translation>
    </message>
    <message>
        <source>Reserve full, normal speed</source>
        <translation>Rezerva puna, normalna brzina</translation>
    </message>
    <message>
        <source>Player error: %1, reconnecting</source>
        <translation>Greška plejera: %1, spajam ponovo</translation>
    </message>
    <message>
        <source>The player cannot reconnect: %1</source>
        <translation>Plejer se ne može ponovo spojiti: %1</translation>
    </message>
    <message>
        <source>Headphones unplugged: stopping</source>
        <translation>Slušalice odspojene: zaustavljam</translation>
    </message>
    <message>
        <source>Interruption (a call or another app): pausing</source>
        <translation>Prekid (poziv ili druga aplikacija): pauza</translation>
    </message>
    <message>
        <source>Interruption over: resuming</source>
        <translation>Prekid gotov: nastavljam</translation>
    </message>
    <message>
        <source>Another app took over the sound: stopping</source>
        <translation>Druga aplikacija je preuzela zvuk: zaustavljam</translation>
    </message>
    <message>
        <source>Sleep timer: %1 min</source>
        <translation>Tajmer za spavanje: %1 min</translation>
    </message>
    <message>
        <source>Sleep timer: stopping</source>
        <translation>Tajmer za spavanje: gasim</translation>
    </message>
    <message>
        <source>The alarm rings</source>
        <translation>Alarm zvoni</translation>
    </message>
    <message>
        <source>Alarm: no answer for 30 min, stopping</source>
        <translation>Alarm: 30 min bez odgovora, gasim</translation>
    </message>
    <message>
        <source>Alarm: the station does not answer, the fallback tone rings</source>
        <translation>Alarm: stanica ne odgovara, zvoni rezervni zvuk</translation>
    </message>
    <message>
        <source>Alarm snoozed until %1</source>
        <translation>Alarm odgođen do %1</translation>
    </message>
    <message>
        <source>HTTP error %1</source>
        <translation>HTTP greška %1</translation>
    </message>
    <message>
        <source>no internet</source>
        <translation>nema interneta</translation>
    </message>
    <message>
        <source>unknown server</source>
        <translation>nepoznat server</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>odbijeno</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>nema odgovora</translation>
    </message>
    <message>
        <source>TLS error</source>
        <translation>TLS greška</translation>
    </message>
    <message>
        <source>not MP3 or AAC</source>
        <translation>nije MP3 ni AAC</translation>
    </message>
    <message>
        <source>connection broken</source>
        <translation>veza prekinuta</translation>
    </message>
    <message>
        <source>HLS: paused over 30 s, going on at live</source>
        <translation>HLS: pauza duža od 30 s, nastavljam uživo</translation>
    </message>
    <message>
        <source>Paused longer than the time-shift: the oldest audio is gone, going on from the oldest kept</source>
        <translation>Pauza duža od vremenskog pomaka: najstariji zvuk odbačen, nastavak od najstarijeg sačuvanog</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Playing on</source>
        <translation>Nastavak</translation>
    </message>
    <message>
        <source>Recording stopped, %1 cannot be written: %2</source>
        <translation>Snimanje zaustavljeno, u %1 se ne može pisati: %2</translation>
    </message>
    <message>
        <source>Song %1 not saved: %2</source>
        <translation>Pjesma %1 nije sačuvana: %2</translation>
    </message>
    <message>
        <source>Connected and dropped again, %1 times</source>
        <translation>Spojeno i ponovo prekinuto, %1 puta</translation>
    </message>
    <message>
        <source>No sound output (no sound server or sound card), trying again</source>
        <translation>Nema zvučnog izlaza (ni zvučnog servera ni zvučne kartice), pokušavam ponovo</translation>
    </message>
    <message>
        <source>The sound output works again</source>
        <translation>Zvučni izlaz ponovo radi</translation>
    </message>
</context>
<context>
    <name>ImportProgress</name>
    <message>
        <source>Importing stations… %1%</source>
        <translation>Uvozim stanice… %1 %</translation>
    </message>
</context>
<context>
    <name>NowPlayingPanel</name>
    <message>
        <source>Events</source>
        <translation>Događaji</translation>
    </message>
    <message>
        <source>Orvanta</source>
        <translation>Orvanta</translation>
    </message>
</context>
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
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>There is no internet connection. Check it and try again.</source>
        <translation>Nema internet veze. Provjeri je i pokušaj ponovo.</translation>
    </message>
    <message>
        <source>The server of this link was not found. Check the link and the internet connection.</source>
        <translation>Server ovog linka nije pronađen. Provjeri link i internet vezu.</translation>
    </message>
    <message>
        <source>The server refuses the connection. Check the link and its port.</source>
        <translation>Server odbija vezu. Provjeri link i port u njemu.</translation>
    </message>
    <message>
        <source>The secure connection to the station failed. Check the link.</source>
        <translation>Sigurna veza sa stanicom nije uspjela. Provjeri link.</translation>
    </message>
    <message>
        <source>The server answers with error %1 instead of a stream. Check the link.</source>
        <translation>Server umjesto streama odgovara greškom %1. Provjeri link.</translation>
    </message>
    <message>
        <source>Connecting… (%1)</source>
        <translation>Spajanje… (%1)</translation>
    </message>
    <message>
        <source>HLS</source>
        <translation>HLS</translation>
    </message>
    <message>
        <source>%1 %2 kbps</source>
        <translation>%1 %2 kbps</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Dodano: %1</translation>
    </message>
    <message>
        <source>%1x</source>
        <translation>%1x</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historija</translation>
    </message>
    <message>
        <source>Behind live</source>
        <translation>Kašnjenje za uživo</translation>
    </message>
    <message>
        <source>live</source>
        <translation>uživo</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pauzirano</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Nema zvuka</translation>
    </message>
</context>
<context>
    <name>PlayerBar</name>
    <message>
        <source>Connection details</source>
        <translation>Detalji veze</translation>
    </message>
    <message>
        <source>Orvanta</source>
        <translation>Orvanta</translation>
    </message>
</context>
<context>
    <name>PlayerButtons</name>
    <message>
        <source>Previous station</source>
        <translation>Prethodna stanica</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zaustavi</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Pusti</translation>
    </message>
    <message>
        <source>Next station</source>
        <translation>Sljedeća stanica</translation>
    </message>
</context>
<context>
    <name>QuitDialog</name>
    <message>
        <source>The alarm rings only while Orvanta runs.</source>
        <translation>Alarm zvoni samo dok Orvanta radi.</translation>
    </message>
    <message>
        <source>Keep open</source>
        <translation>Ostavi otvoreno</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Zatvori</translation>
    </message>
</context>
<context>
    <name>RadioApp</name>
    <message>
        <source>Orvanta</source>
        <translation>Orvanta</translation>
    </message>
</context>
<context>
    <name>RecorderNotices</name>
    <message>
        <source>Saving: %1</source>
        <translation>Čuvam: %1</translation>
    </message>
    <message>
        <source>Saving: %1 (its start is no longer kept)</source>
        <translation>Čuvam: %1 (njen početak više nije sačuvan)</translation>
    </message>
    <message>
        <source>Saving the last %1 of: %2</source>
        <translation>Čuvam posljednjih %1 od: %2</translation>
    </message>
    <message>
        <source>Saved: %1</source>
        <translation>Sačuvano: %1</translation>
    </message>
    <message>
        <source>Saved only in part: %1</source>
        <translation>Sačuvano samo djelimično: %1</translation>
    </message>
    <message>
        <source>The file cannot be written; saved only in part: %1</source>
        <translation>U datoteku se ne može pisati; sačuvano samo djelimično: %1</translation>
    </message>
    <message>
        <source>Could not save %1: the file cannot be written</source>
        <translation>Pjesma %1 nije sačuvana: u datoteku se ne može pisati</translation>
    </message>
    <message>
        <source>Recording stopped: the file cannot be written</source>
        <translation>Snimanje zaustavljeno: u datoteku se ne može pisati</translation>
    </message>
</context>
<context>
    <name>RecordingControls</name>
    <message>
        <source>Stop recording</source>
        <translation>Zaustavi snimanje</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Snimaj</translation>
    </message>
    <message>
        <source>Save song</source>
        <translation>Sačuvaj pjesmu</translation>
    </message>
</context>
<context>
    <name>RenameDialog</name>
    <message>
        <source>Rename</source>
        <translation>Preimenuj</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ime</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sačuvaj</translation>
    </message>
</context>
<context>
    <name>ScreenAppBar</name>
    <message>
        <source>Back</source>
        <translation>Nazad</translation>
    </message>
</context>
<context>
    <name>SettingsFolderRow</name>
    <message>
        <source>Recordings folder</source>
        <translation>Mapa za snimke</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Odaberi</translation>
    </message>
    <message>
        <source>Choose the recordings folder</source>
        <translation>Odaberi mapu za snimke</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Reprodukcija</translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation>Rezerva</translation>
    </message>
    <message>
        <source>The radio plays this far behind live, so short internet dropouts do not cut the sound. Counts from the next station start.</source>
        <translation>Radio svira toliko iza uživo, da kratki prekidi interneta ne prekinu zvuk. Važi od sljedećeg pokretanja stanice.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Isključeno</translation>
    </message>
    <message>
        <source>2% slower to refill</source>
        <translation>2% sporije za punjenje</translation>
    </message>
    <message>
        <source>After a dropout the radio plays 2% slower until the reserve is full again. You cannot hear it.</source>
        <translation>Nakon prekida radio svira 2% sporije dok se rezerva ne napuni. Ne čuje se.</translation>
    </message>
    <message>
        <source>Show the reserve</source>
        <translation>Prikaži rezervu</translation>
    </message>
    <message>
        <source>The “Reserve 28 s” label on the player bar</source>
        <translation>Natpis „Rezerva 28 s“ na traci plejera</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Izgled</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Jezik</translation>
    </message>
    <message>
        <source>Same as the system</source>
        <translation>Kao sistem</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Svijetla</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Tamna</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Dodaci</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Tajmer za spavanje</translation>
    </message>
    <message>
        <source>A button on the main screen: the radio stops by itself after the time you choose</source>
        <translation>Dugme na glavnom ekranu: radio se sam ugasi nakon zadanog vremena</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Wake me with the radio</source>
        <translation>Budi me radiom</translation>
    </message>
    <message>
        <source>At the time and on the days below, the alarm plays its station, or a built-in tone when the station does not answer</source>
        <translation>U vrijeme i u dane ispod alarm pušta svoju stanicu, ili ugrađeni zvuk kad stanica ne odgovara</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Vrijeme</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Dani</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Stanica</translation>
    </message>
    <message>
        <source>The last one played</source>
        <translation>Posljednja slušana</translation>
    </message>
    <message>
        <source>Keep playing in the tray</source>
        <translation>Sviraj i u traci</translation>
    </message>
    <message>
        <source>Closing the window leaves the radio on; the icon in the tray brings the window back</source>
        <translation>Zatvaranjem prozora radio ne prestaje; ikona u traci vraća prozor</translation>
    </message>
    <message>
        <source>Notify new songs</source>
        <translation>Obavijesti o novoj pjesmi</translation>
    </message>
    <message>
        <source>While the window is in the background, the desktop shows each new song</source>
        <translation>Dok je prozor u pozadini, radna površina javlja svaku novu pjesmu</translation>
    </message>
    <message numerus="yes">
        <source>%Ln s</source>
        <translation>
            <numerusform>%Ln s</numerusform>
            <numerusform>%Ln s</numerusform>
            <numerusform>%Ln s</numerusform>
        </translation>
    </message>
    <message>
        <source>Bosanski</source>
        <translation>Bosanski</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Time-shift</source>
        <translation>Vremenski pomak</translation>
    </message>
    <message>
        <source>Keeps this much of the station behind you, for pause and back 15 seconds. Counts from the next station start.</source>
        <translation>Čuva ovoliko programa iza vas, za pauzu i nazad 15 sekundi. Važi od sljedećeg pokretanja stanice.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Extra audio around a saved song</source>
        <translation>Dodatni zvuk oko sačuvane pjesme</translation>
    </message>
    <message>
        <source>Title changes are not always exact: this much more is saved before and after a song.</source>
        <translation>Naslovi se ne mijenjaju uvijek tačno: ovoliko se sačuva više prije i poslije pjesme.</translation>
    </message>
</context>
<context>
    <name>SettingsTimeRow</name>
    <message>
        <source>Hour</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuta</translation>
    </message>
</context>
<context>
    <name>SleepTimerButton</name>
    <message>
        <source>Sleep timer</source>
        <translation>Tajmer za spavanje</translation>
    </message>
    <message>
        <source>Start a station first</source>
        <translation>Prvo pusti stanicu</translation>
    </message>
</context>
<context>
    <name>SleepTimerSheet</name>
    <message>
        <source>Sleep timer</source>
        <translation>Tajmer za spavanje</translation>
    </message>
    <message>
        <source>Turn the timer off</source>
        <translation>Isključi tajmer</translation>
    </message>
    <message numerus="yes">
        <source>%Ln min</source>
        <translation>
            <numerusform>%Ln min</numerusform>
            <numerusform>%Ln min</numerusform>
            <numerusform>%Ln min</numerusform>
        </translation>
    </message>
    <message>
        <source>Minutes of your own (1–600)</source>
        <translation>Minuta po želji (1–600)</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Pokreni</translation>
    </message>
</context>
<context>
    <name>SongHistory</name>
    <message>
        <source>Today</source>
        <translation>Danas</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Jučer</translation>
    </message>
</context>
<context>
    <name>SongHistoryButton</name>
    <message>
        <source>Song history</source>
        <translation>Historija pjesama</translation>
    </message>
</context>
<context>
    <name>SongHistoryScreen</name>
    <message>
        <source>Song history</source>
        <translation>Historija pjesama</translation>
    </message>
    <message>
        <source>No songs yet.</source>
        <translation>Još nema pjesama.</translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation>Obriši historiju</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiraj</translation>
    </message>
    <message>
        <source>Search the web</source>
        <translation>Traži na internetu</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sačuvaj</translation>
    </message>
</context>
<context>
    <name>StationFileDialogs</name>
    <message>
        <source>Added %1, %2 were already in the list</source>
        <translation>Dodano %1, %2 je već bilo na listi</translation>
    </message>
    <message>
        <source>; entries that are not web links: %1</source>
        <translation>; stavki koje nisu web linkovi: %1</translation>
    </message>
    <message>
        <source>Playlists (*.m3u *.m3u8 *.pls)</source>
        <translation>Liste (*.m3u *.m3u8 *.pls)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Sve datoteke (*)</translation>
    </message>
    <message>
        <source>Import stations</source>
        <translation>Uvezi stanice</translation>
    </message>
    <message>
        <source>Export stations</source>
        <translation>Izvezi stanice</translation>
    </message>
    <message>
        <source>M3U playlist (*.m3u)</source>
        <translation>M3U lista (*.m3u)</translation>
    </message>
    <message>
        <source>PLS playlist (*.pls)</source>
        <translation>PLS lista (*.pls)</translation>
    </message>
    <message>
        <source>No stations found in this file</source>
        <translation>U ovoj datoteci nema stanica</translation>
    </message>
    <message>
        <source>Stations exported: %1</source>
        <translation>Izvezeno stanica: %1</translation>
    </message>
    <message>
        <source>The file could not be written</source>
        <translation>Datoteka se nije mogla zapisati</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sačuvaj</translation>
    </message>
</context>
<context>
    <name>StationList</name>
    <message>
        <source>No stations yet. Add one with the + button.</source>
        <translation>Još nema stanica. Dodaj jednu dugmetom +.</translation>
    </message>
    <message>
        <source>Drag a station by ≡ to change the order.</source>
        <translation>Prevuci stanicu za ≡ da promijeniš redoslijed.</translation>
    </message>
</context>
<context>
    <name>StationTile</name>
    <message>
        <source>Rename</source>
        <translation>Preimenuj</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Obriši</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Uredi</translation>
    </message>
</context>
<context>
    <name>StationsScreen</name>
    <message>
        <source>Settings</source>
        <translation>Postavke</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Dodaj stanicu</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Dodano: %1</translation>
    </message>
    <message>
        <source>Orvanta</source>
        <translation>Orvanta</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Više</translation>
    </message>
    <message>
        <source>Export stations…</source>
        <translation>Izvezi stanice…</translation>
    </message>
</context>
<context>
    <name>TimeShiftControls</name>
    <message>
        <source>Back 15 seconds</source>
        <translation>Nazad 15 sekundi</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Pusti</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation>Nazad uživo</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>Stop</source>
        <translation>Zaustavi</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Pusti</translation>
    </message>
    <message>
        <source>Next station</source>
        <translation>Sljedeća stanica</translation>
    </message>
    <message>
        <source>Previous station</source>
        <translation>Prethodna stanica</translation>
    </message>
    <message>
        <source>Show Orvanta</source>
        <translation>Prikaži Orvantu</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Izađi</translation>
    </message>
</context>
<context>
    <name>VolumeControl</name>
    <message>
        <source>Mute</source>
        <translation>Isključi zvuk</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Glasnoća</translation>
    </message>
</context>
</TS>

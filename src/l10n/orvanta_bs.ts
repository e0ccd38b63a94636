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
        <source>Data: </source>
        <translation>Podaci: </translation>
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
    <name>NowPlayingPanel</name>
    <message>
        <source>Events</source>
        <translation>Događaji</translation>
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
        <source>Added: </source>
        <translation>Dodano: </translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
</context>
<context>
    <name>PlayerBar</name>
    <message>
        <source>Connection details</source>
        <translation>Detalji veze</translation>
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
</context>
</TS>

/*
 * Words the outcome of a link check for the user. linkProblemText chooses by the kind of problem
 * and hands only unreachable links to unreachableText, which chooses again by the cause of the
 * failure. The texts are translated at each call, so a text already fetched keeps its language
 * until it is asked for again.
 */
#include "ui/shared/link_problem_text.h"

#include <QCoreApplication>

namespace orvanta {

namespace {

QString unreachableText(const std::optional<Failure>& cause) {
    // A missing cause is treated as a timeout and ends in the general text. This also makes
    // reading `cause->httpStatus` below valid: that case can be reached only when a cause is
    // present.
    switch (cause ? cause->kind : FailureKind::timedOut) {
        case FailureKind::noInternet:
            return QCoreApplication::translate(
                "Player", "There is no internet connection. Check it and try again.");
        case FailureKind::nameNotFound:
            return QCoreApplication::translate(
                "Player",
                "The server of this link was not found. Check the link and the internet "
                "connection.");
        case FailureKind::refused:
            return QCoreApplication::translate(
                "Player", "The server refuses the connection. Check the link and its port.");
        case FailureKind::tls:
            return QCoreApplication::translate(
                "Player", "The secure connection to the station failed. Check the link.");
        case FailureKind::httpStatus:
            // The number is put in after translation, so translators see the %1 placeholder: a
            // status of 404 reads "error 404".
            return QCoreApplication::translate(
                       "Player",
                       "The server answers with error %1 instead of a stream. Check the link.")
                .arg(cause->httpStatus);
        // These kinds share the general text after the switch. They are named instead of covered
        // by a `default`, so compilers that check switches over enumerations can point out a kind
        // added later.
        case FailureKind::timedOut:
        case FailureKind::notAudio:
        case FailureKind::broken:
            break;
    }
    return QCoreApplication::translate(
        "Player", "The station does not answer. Check the link and the internet connection.");
}

}  // namespace

QString linkProblemText(const LinkCheck& result) {
    // A link without a problem gives an empty string, so there is nothing to show.
    if (!result.problem)
        return {};
    switch (*result.problem) {
        case LinkProblem::invalid:
            return QCoreApplication::translate("Player", "This is not a valid link.");
        case LinkProblem::unreachable:
            // The cause is used only here; the other problems have one fixed text each.
            return unreachableText(result.cause);
        case LinkProblem::webPage:
            return QCoreApplication::translate("Player",
                                               "This is a web page, not a stream link. On the "
                                               "station's site, look for a listening "
                                               "link (often ending in .pls, .m3u or /stream).");
        case LinkProblem::unsupported:
            return QCoreApplication::translate(
                "Player", "The station sends a format this app does not play (only MP3 and AAC).");
        case LinkProblem::emptyPlaylist:
            return QCoreApplication::translate("Player", "The playlist contains no station link.");
    }
    return {};
}

}  // namespace orvanta

// The page's side of the browser build's HttpClient (linked with --js-library): each request runs on
// fetch(); the client asks for its state from poll(), so nothing calls into the game from the page's
// callbacks. The answer is read chunk by chunk and abandoned once it is longer than the client's limit.
mergeInto(LibraryManager.library, {
    $LullenFetch: {
        next: 1,
        requests: {},  // by id (the library is written out as text: a Map would not survive)
        // States and outcomes as HttpClientFetch.cpp reads them.
        WAITING: 0, ANSWERING: 1, FINISHED: 2,
        OK: 0, CONNECTION: 1, TOO_LARGE: 2, TIMEOUT: 3,
        finish: function (r, outcome, text) {
            if (r.state === LullenFetch.FINISHED) return;
            r.state = LullenFetch.FINISHED;
            r.outcome = outcome;
            r.text = text || '';
            clearTimeout(r.timer);
            if (outcome !== LullenFetch.OK) {
                r.chunks = [];
                r.size = 0;
                r.controller.abort();
            }
        },
        read: async function (r, response, limit) {
            // The announced length stops an oversized answer before its body is fetched; the count below
            // stops one that announces none (or less than it sends).
            const announced = Number(response.headers.get('Content-Length'));
            if (announced > limit) {
                LullenFetch.finish(r, LullenFetch.TOO_LARGE, 'answer announced as ' + announced + ' bytes');
                return;
            }
            const reader = response.body ? response.body.getReader() : null;
            while (reader) {
                const part = await reader.read();
                if (r.state === LullenFetch.FINISHED) return;
                if (part.done) break;
                r.size += part.value.length;
                if (r.size > limit) {
                    LullenFetch.finish(r, LullenFetch.TOO_LARGE, 'answer longer than ' + limit + ' bytes');
                    return;
                }
                r.chunks.push(part.value);
            }
            LullenFetch.finish(r, LullenFetch.OK, '');
        },
    },

    lullen_fetch_start__deps: ['$LullenFetch'],
    lullen_fetch_start: function (post, url, body, bodyLength, limit, safetyMs) {
        const id = LullenFetch.next++;
        const r = {
            state: LullenFetch.WAITING, outcome: LullenFetch.OK, status: 0, text: '', chunks: [], size: 0,
            controller: new AbortController(), timer: 0,
        };
        LullenFetch.requests[id] = r;
        // No cookies or other credentials go with the game's requests, and the browser's cache is not
        // asked: the game decides itself what it keeps.
        const init = { method: post ? 'POST' : 'GET', credentials: 'omit', cache: 'no-store', signal: r.controller.signal };
        if (post) {
            init.body = UTF8ToString(body, bodyLength);
            init.headers = { 'Content-Type': 'application/x-www-form-urlencoded' };
            // fetch would turn a POST redirected by 301, 302 or 303 into a GET without its fields: the form
            // would be lost but look taken. A redirected form is reported as failed instead.
            init.redirect = 'manual';
        }
        r.timer = setTimeout(function () {
            LullenFetch.finish(r, LullenFetch.TIMEOUT, 'no answer after ' + safetyMs + ' ms of real time');
        }, safetyMs);
        fetch(UTF8ToString(url), init).then(function (response) {
            if (r.state === LullenFetch.FINISHED) return;
            if (response.type === 'opaqueredirect') {
                LullenFetch.finish(r, LullenFetch.CONNECTION, 'the form was redirected; not sent again');
                return;
            }
            r.status = response.status;
            r.state = LullenFetch.ANSWERING;
            return LullenFetch.read(r, response, limit);
        }).catch(function (e) {
            // Refused, unreachable, a name not found and a page not allowed to read the answer all end here.
            LullenFetch.finish(r, LullenFetch.CONNECTION, (e && e.message) || 'the request failed');
        });
        return id;
    },

    lullen_fetch_state__deps: ['$LullenFetch'],
    lullen_fetch_state: function (id) {
        const r = LullenFetch.requests[id];
        return r ? r.state : LullenFetch.FINISHED;
    },

    lullen_fetch_outcome__deps: ['$LullenFetch'],
    lullen_fetch_outcome: function (id) {
        const r = LullenFetch.requests[id];
        return r ? r.outcome : LullenFetch.CONNECTION;
    },

    lullen_fetch_status__deps: ['$LullenFetch'],
    lullen_fetch_status: function (id) {
        const r = LullenFetch.requests[id];
        return r ? r.status : 0;
    },

    lullen_fetch_body_size__deps: ['$LullenFetch'],
    lullen_fetch_body_size: function (id) {
        const r = LullenFetch.requests[id];
        return r ? r.size : 0;
    },

    lullen_fetch_copy_body__deps: ['$LullenFetch'],
    lullen_fetch_copy_body: function (id, to) {
        const r = LullenFetch.requests[id];
        if (!r) return;
        let at = to;
        for (const chunk of r.chunks) {
            HEAPU8.set(chunk, at);
            at += chunk.length;
        }
    },

    lullen_fetch_text__deps: ['$LullenFetch'],
    lullen_fetch_text: function (id, to, capacity) {
        const r = LullenFetch.requests[id];
        stringToUTF8(r ? r.text : '', to, capacity);
    },

    lullen_fetch_close__deps: ['$LullenFetch'],
    lullen_fetch_close: function (id) {
        const r = LullenFetch.requests[id];
        if (!r) return;
        if (r.state !== LullenFetch.FINISHED) LullenFetch.finish(r, LullenFetch.CONNECTION, 'closed');
        delete LullenFetch.requests[id];
    },
});

// The loading screen: fetches only what the game's first frame needs (its code, compiled while it
// streams in, the small asset package, the font pages and the pictures of the first screens) with
// one progress bar, starts the game, and keeps the screen up until the game's first whole frame is
// drawn. Everything else comes after that frame, without holding the player up: the sound effects,
// then the music (it plays once it is decoded), and the rest of the pictures (the ones the game
// draws first, first). Tells the player plainly when the browser cannot run the game (no
// WebAssembly, no WebGL). Registers the service worker that keeps the game offline.
"use strict";
(function () {
  const version = "@VERSION@";
  // Made by the build (web/pack.py): the code files, every picture ("pictures/star": [file, width,
  // height, bytes]), the pictures the first frame draws, and the sounds ([name, file, bytes, music]).
  const build = @BUILD@;
  const message = document.getElementById("message");
  const fill = document.getElementById("fill");
  const russian = /^ru\b/i.test(navigator.language || "");
  const texts = {
    loading: russian ? "Загрузка…" : "Loading…",
    noWasm: russian ? "Этот браузер не умеет запускать WebAssembly. Откройте игру в современном браузере."
                    : "This browser cannot run WebAssembly. Please open the game in a current browser.",
    noWebgl: russian ? "Этот браузер не даёт WebGL (графику). Включите аппаратное ускорение или откройте игру в другом браузере."
                     : "This browser offers no WebGL (graphics). Turn on hardware acceleration or open the game in another browser.",
    failed: russian ? "Игру не удалось загрузить. Проверьте соединение и обновите страницу."
                    : "The game could not be loaded. Check the connection and reload the page.",
    crashed: russian ? "Игра остановилась с ошибкой. Обновите страницу: ваши деньги сохранены."
                     : "The game stopped with an error. Reload the page: your money is kept.",
  };
  const started = performance.now();
  const times = (window.tallyhavenTimes = { started: started, latePictures: [] });

  function fail(text, detail) {
    document.getElementById("loading").classList.add("failed");
    document.body.classList.remove("ready");
    message.textContent = text;
    if (detail) console.error(detail);
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail(texts.noWasm);
    return;
  }
  // The game's own start finds out for certain and says so (showFailure "no-webgl"); the context
  // is made below, while the files come.
  if (typeof WebGLRenderingContext === "undefined") {
    fail(texts.noWebgl);
    return;
  }
  message.textContent = texts.loading;

  // The bar counts what the start waits for, and nothing fetched after it.
  const startPictures = new Set(build.start);
  const total = build.code.reduce((sum, f) => sum + f[1], 0) +
    build.start.reduce((sum, key) => sum + build.pictures[key][3], 0) || 1;
  const got = new Map();
  let counting = true;
  function progress(path, bytes) {
    if (!counting) return;
    got.set(path, bytes);
    let sum = 0;
    for (const n of got.values()) sum += n;
    fill.style.width = Math.min(100, (100 * sum) / total).toFixed(1) + "%";
  }

  function request(path) {
    return fetch(path + "?v=" + version).then((response) => {
      if (!response.ok) throw new Error(path + ": " + response.status);
      return response;
    });
  }

  // The response's body as it streams in, counted on the bar.
  function counted(path, response) {
    if (!response.body || !response.body.getReader || typeof ReadableStream !== "function") return null;
    const reader = response.body.getReader();
    let length = 0;
    return new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        length += value.length;
        progress(path, length);
        controller.enqueue(value);
      },
      cancel(reason) { return reader.cancel(reason); },
    });
  }

  async function fetchBytes(path, count) {
    const response = await request(path);
    const stream = count ? counted(path, response) : null;
    const bytes = await (stream ? new Response(stream) : response).arrayBuffer();
    if (count) progress(path, bytes.byteLength);
    return bytes;
  }

  // The loading screen is on the screen before the start's fetching and work begin: the player
  // sees at once that the game comes (a phone paints it within a frame or two), and nothing of
  // the start competes with that paint. The browser says when it painted; one that cannot say
  // starts after its next frame, and a page opened behind others, which gets no frames, at once.
  const painted = document.visibilityState === "hidden" ? Promise.resolve() : new Promise((resolve) => {
    const go = () => setTimeout(resolve, 0);
    const types = (typeof PerformanceObserver === "function" && PerformanceObserver.supportedEntryTypes) || [];
    if (types.includes("paint")) {
      const seen = new PerformanceObserver((list) => {
        if (!list.getEntries().some((e) => e.name === "first-contentful-paint")) return;
        seen.disconnect();
        go();
      });
      seen.observe({ type: "paint", buffered: true });
    } else {
      requestAnimationFrame(go);
    }
    // However the browser fares, the game comes.
    setTimeout(resolve, 1000);
  });

  // The code is compiled while it streams in, where the server says it is WebAssembly (the
  // browser insists on the type); otherwise it is compiled once it is all there.
  const compiled = painted.then(() => request("tallyhaven.wasm")).then((response) => {
    const type = (response.headers.get("Content-Type") || "").split(";")[0].trim();
    const stream = counted("tallyhaven.wasm", response);
    if (type === "application/wasm" && typeof WebAssembly.compileStreaming === "function" && stream) {
      return WebAssembly.compileStreaming(new Response(stream, { headers: { "Content-Type": "application/wasm" } }));
    }
    return (stream ? new Response(stream) : response).arrayBuffer().then((bytes) => {
      progress("tallyhaven.wasm", bytes.byteLength);
      return WebAssembly.compile(bytes);
    });
  }).then((module) => {
    times.compiled = performance.now();
    return module;
  });

  // -- pictures: fetched here, decoded to straight RGBA off the main thread where the browser can
  // (a worker with an OffscreenCanvas), else here.
  const worker = (() => {
    if (typeof Worker !== "function" || typeof OffscreenCanvas !== "function" || typeof createImageBitmap !== "function") return null;
    const code = `"use strict";
      // Straight to RGBA where the browser has an image decoder: several times faster than
      // drawing into a canvas and reading it back (a big picture by a fifth of a second), with
      // the same pixels. Anything it refuses takes the canvas.
      async function decoded(bytes, width, height) {
        if (typeof ImageDecoder !== "function") return null;
        try {
          const decoder = new ImageDecoder({ data: bytes, type: "image/webp", premultiplyAlpha: "none",
                                             colorSpaceConversion: "none" });
          const { image } = await decoder.decode();
          try {
            if (image.displayWidth !== width || image.displayHeight !== height) return null;
            const pixels = new Uint8Array(width * height * 4);
            await image.copyTo(pixels, { format: "RGBA" });
            return pixels;
          } finally {
            image.close();
            decoder.close();
          }
        } catch (error) {
          return null;
        }
      }
      onmessage = async (e) => {
        const { id, bytes, width, height } = e.data;
        try {
          const fast = await decoded(bytes, width, height);
          if (fast) {
            postMessage({ id, pixels: fast }, [fast.buffer]);
            return;
          }
          const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/webp" }),
                                                 { premultiplyAlpha: "none", colorSpaceConversion: "none" });
          const canvas = new OffscreenCanvas(width, height);
          const g = canvas.getContext("2d", { willReadFrequently: true });
          g.drawImage(bitmap, 0, 0);
          bitmap.close();
          const pixels = g.getImageData(0, 0, width, height).data;
          postMessage({ id, pixels }, [pixels.buffer]);
        } catch (error) {
          postMessage({ id, error: String(error) });
        }
      };`;
    try {
      const w = new Worker(URL.createObjectURL(new Blob([code], { type: "text/javascript" })));
      w.onmessage = (e) => {
        const job = decoding.get(e.data.id);
        decoding.delete(e.data.id);
        if (e.data.error) job.reject(new Error(e.data.error));
        else job.resolve(e.data.pixels);
      };
      return w;
    } catch (e) {
      return null;
    }
  })();
  const decoding = new Map();

  function decodeHere(bytes, width, height) {
    const blob = new Blob([bytes], { type: "image/webp" });
    const drawn = typeof createImageBitmap === "function"
      ? createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" })
      : new Promise((resolve, reject) => {
        const image = new Image();
        const url = URL.createObjectURL(blob);
        image.onload = () => { URL.revokeObjectURL(url); resolve(image); };
        image.onerror = () => { URL.revokeObjectURL(url); reject(new Error("cannot decode")); };
        image.src = url;
      });
    return drawn.then((image) => {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      const g = canvas.getContext("2d", { willReadFrequently: true });
      g.drawImage(image, 0, 0);
      if (image.close) image.close();
      return g.getImageData(0, 0, width, height).data;
    });
  }

  function decode(id, bytes, width, height) {
    if (!worker) return decodeHere(bytes, width, height);
    return new Promise((resolve, reject) => {
      decoding.set(id, { resolve, reject });
      worker.postMessage({ id, bytes, width, height }, [bytes]);
    });
  }

  // The game's side is src/engine/display/WebPictures.cpp: it opens a picture by its file (as the
  // game names it), takes its pixels when they are here, and says which ones it wants drawn.
  const pictures = (() => {
    const entries = [];
    const byKey = new Map();
    for (const [key, [file, width, height, bytes]] of Object.entries(build.pictures)) {
      const e = { id: entries.length, key, file, width, height, bytes, state: "idle", pixels: null, opened: false, promise: null };
      entries.push(e);
      byKey.set(key, e);
    }
    const arrived = [];
    const queue = [];
    let background = false;
    let inFlight = 0;
    // A few at a time behind the game; what it wants goes past them.
    const BACKGROUND_FETCHES = 3;

    function load(e) {
      if (e.state !== "idle") return e.promise;
      e.state = "loading";
      ++inFlight;
      const bytes = fetchBytes(e.file, startPictures.has(e.key) && counting);
      e.fetched = bytes.then(() => {}, () => {});
      // One the game has not asked for is only fetched, for the offline copy; decoded if it asks.
      if (!e.opened) {
        e.promise = bytes.then(() => {}, () => {}).finally(() => {
          e.state = "idle";
          // Asked for meanwhile.
          if (e.opened) queue.unshift(e);
          --inFlight;
          pump();
        });
        return e.promise;
      }
      e.promise = bytes
        .then((data) => decode(e.id, data, e.width, e.height))
        .then((pixels) => {
          e.pixels = pixels;
          e.state = "ready";
          arrived.push(e.id);
        }, (error) => {
          // Left empty: the game goes on without that picture.
          e.state = "failed";
          arrived.push(e.id);
          console.warn("cannot load", e.file, error);
        })
        .finally(() => {
          --inFlight;
          pump();
        });
      return e.promise;
    }
    function pump() {
      while (background && inFlight < BACKGROUND_FETCHES && queue.length) load(queue.shift());
    }
    return {
      // The start's pictures, decoded before the game asks for them.
      preload: (keys) => Promise.all(keys.map((k) => {
        const e = byKey.get(k);
        e.opened = true;
        return load(e);
      })),
      // Every one of them is here and on its way to being decoded.
      fetched: (keys) => Promise.all(keys.map((k) => byKey.get(k).fetched)),
      open(path) {
        const e = byKey.get(path.replace(/^\/assets\//, "").replace(/\.[^./]*$/, ""));
        if (!e) return null;
        e.opened = true;
        // Let go of before, and wanted again: fetched again (from the browser's cache).
        if (e.state === "taken") e.state = "idle";
        if (e.state === "idle" && !queue.includes(e)) {
          queue.push(e);
          pump();
        }
        return e;
      },
      take(id) {
        const e = entries[id];
        if (e.state !== "ready") return null;
        const pixels = e.pixels;
        e.pixels = null;
        e.state = "taken";
        return pixels;
      },
      need(id) {
        const e = entries[id];
        // One the start fetches anyway is only still on its way (the game starts before its
        // pictures are in); any other is one the start list misses.
        if (!times.firstGameFrame && !startPictures.has(e.key)) times.latePictures.push(e.key);
        const i = queue.indexOf(e);
        if (i >= 0) queue.splice(i, 1);
        load(e);
      },
      arrived: () => (arrived.length ? arrived.shift() : -1),
      // Fetches every picture not fetched yet, a few at a time; settles when all are in.
      startBackground() {
        background = true;
        for (const e of entries) if (e.state === "idle" && !queue.includes(e)) queue.push(e);
        pump();
        return Promise.all(entries.map((e) => e.promise || new Promise((resolve) => {
          const wait = () => (e.promise ? e.promise.then(resolve) : setTimeout(wait, 100));
          wait();
        })));
      },
    };
  })();

  // -- sounds, after the first frame: the effects first (small, and what a tap plays), then the
  // music. Decoding is the browser's, off the main thread, in an offline context: it opens no
  // sound output, which takes the main thread a long while. The game's sound output is made at
  // the first touch, when the browser lets sound play (src/engine/audio/WebAudioEngine.cpp); the
  // decoded sounds play in it all the same.
  const OfflineContextClass = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  const canPlaySound = !!((window.AudioContext || window.webkitAudioContext) && OfflineContextClass);
  let decoder = null;
  const sounds = {};
  const waitingMusic = new Set(build.sounds.filter((s) => s[3]).map((s) => s[0]));
  function decodeSound(bytes) {
    return new Promise((resolve, reject) => {
      // The older form with callbacks is the one every browser has.
      decoder.decodeAudioData(bytes, resolve, reject);
    });
  }
  async function loadSounds() {
    if (!canPlaySound) return;
    try {
      // The rate of most phones' output; another is met by the browser as it plays.
      decoder = new OfflineContextClass(1, 1, 48000);
    } catch (e) {
      return;
    }
    for (const music of [false, true]) {
      await Promise.all(build.sounds.filter((s) => s[3] === music).map(async ([name, file]) => {
        try {
          sounds[name] = await decodeSound(await fetchBytes(file, false));
          if (Module.audio && Module.audio.arrived) Module.audio.arrived(name);
        } catch (e) {
          console.warn("cannot load", file, e);  // the game goes on without that sound
        }
      }));
    }
    times.sounds = performance.now();
  }

  // The offline copy is made once the page has everything, so that it takes no bandwidth from the
  // start; a page the worker serves already looks for a new build at once.
  function keepOffline() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline copy:", e));
  }

  function afterFirstFrame() {
    counting = false;
    // The frame is on the screen before the fetching starts.
    setTimeout(() => {
      const all = Promise.all([pictures.startBackground(), loadSounds()]);
      if (navigator.serviceWorker && navigator.serviceWorker.controller) keepOffline();
      else all.then(keepOffline, keepOffline);
    }, 0);
  }

  compiled.catch((e) => fail(texts.failed, e));

  // The canvas's WebGL context, made while the files come rather than in the game's first task,
  // in a task of its own once the loading screen is on the screen, which it would hold up. The
  // game asks for it with these same attributes (src/engine/render/WebGLContext.cpp) and gets this
  // one; it starts once the context is there, in the task after it (below).
  const canvasReady = painted.then(() => new Promise((resolve) => setTimeout(() => {
    const gl = document.getElementById("canvas").getContext("webgl", {
      alpha: false, depth: false, stencil: false, antialias: false, premultipliedAlpha: false, preserveDrawingBuffer: true });
    if (!gl) fail(texts.noWebgl);
    setTimeout(resolve, 0);
  }, 0)));
  const codeLoads = painted.then(() => Promise.all([fetchBytes("tallyhaven.data", true), fetchBytes("tallyhaven.js", true)]));
  const pictureLoads = painted.then(() => pictures.preload(build.start));
  // The game's first task holds the page for a while: the start's pictures are all in and handed
  // to the decoder before it, and decoded while the game builds its screens.
  const picturesFetched = painted.then(() => pictures.fetched(build.start));

  // One tab plays the game: it holds a Web Lock named after the store for as long as it plays.
  // Another tab says so, in the player's language, and plays only when asked to ("Play here"):
  // the playing tab then saves, lets go of the game and says the same in its turn. A tab without
  // the lock never starts the game, so it never saves over the one that plays.
  const STORE = "tallyhaven70516";
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(STORE) : null;
  let releaseLock = null;
  let gone = false;  // asked to step back: the game of this page is not to start
  function storedRussian() {
    try {
      const records = JSON.parse(localStorage.getItem(STORE)).aSimpleData;
      const settings = records.find((r) => r[0] === "settingsData");
      const lang = settings[2][settings[1].indexOf("lang")];
      if (lang === 1 || lang === 2) return lang === 2;
    } catch (e) {
    }
    return russian;
  }
  function showElsewhere() {
    const ru = storedRussian();
    document.body.classList.remove("ready");
    document.getElementById("loading").classList.add("failed");
    message.textContent = ru ? "Игра открыта в другой вкладке." : "Tallyhaven is open in another tab.";
    let button = document.getElementById("playHere");
    if (!button) {
      button = document.createElement("button");
      button.id = "playHere";
      button.style.cssText = "font: inherit; padding: 2vh 6vh; min-height: 48px; border-radius: 99px;" +
        "border: 2px solid #2b2340; background: linear-gradient(#ffc629, #f29100); color: #2b2340;";
      document.getElementById("loading").appendChild(button);
    }
    button.textContent = ru ? "Играть здесь" : "Play here";
    button.style.display = "";
    button.onclick = playHere;
  }
  function playHere() {
    if (window.Module && window.Module.calledRun) {
      // This page's game has ended: it starts again from a fresh page, which asks for the game.
      sessionStorage.setItem("tallyhaven-play-here", "1");
      location.reload();
      return;
    }
    const button = document.getElementById("playHere");
    if (button) button.style.display = "none";
    document.getElementById("loading").classList.remove("failed");
    message.textContent = texts.loading;
    if (channel) channel.postMessage("play-here");
    gone = false;
    navigator.locks.request(STORE, (lock) => new Promise((resolve) => {
      releaseLock = resolve;
      startGame();
    }));
  }
  if (channel) {
    channel.onmessage = (event) => {
      if (event.data !== "play-here" || !releaseLock) return;
      // Saved and gone before the lock is let go, so the other tab loads this very save.
      // A game not yet started never starts; a running one saves and is gone.
      gone = true;
      if (window.Module) window.Module.steppedBack = true;
      if (window.Module && window.Module.calledRun && window.Module._tallyhaven_step_back)
        window.Module._tallyhaven_step_back();
      const release = releaseLock;
      releaseLock = null;
      release();
      showElsewhere();
    };
  }

  // The game starts once the context is there: making it is a long task of its own, which the
  // game's first one would otherwise hold besides its own work.
  function startGame() {
    Promise.all([codeLoads, canvasReady, picturesFetched]).then(([[data, script]]) => {
      if (gone || document.getElementById("loading").classList.contains("failed")) return;
      window.Module = {
        preRun: [() => {
          // The game starts as soon as its code is here and builds its screens while the first
          // screen's pictures are decoded; its first frame waits for the ones it draws.
          pictureLoads.then(() => {
            times.loaded = performance.now();
          });
        }],
        canvas: document.getElementById("canvas"),
        instantiateWasm(imports, receive) {
          compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
            .catch((e) => fail(texts.failed, e));
          return {};
        },
        getPreloadedPackage: () => data,
        locateFile: (path) => path + "?v=" + version,
        canPlaySound: canPlaySound,
        sounds: sounds,
        soundNames: new Set(build.sounds.map((s) => s[0])),
        waitingSounds: waitingMusic,
        pictures: pictures,
        print: (t) => console.log(t),
        printErr: (t) => console.warn(t),
        showFailure: (what) => fail(what === "no-webgl" ? texts.noWebgl : texts.crashed, what),
        // The first frame of the game screen with every picture it shows: the loading screen goes.
        onGameFrame: () => {
          times.firstGameFrame = performance.now();
          document.body.classList.add("ready");
          afterFirstFrame();
        },
        onRuntimeInitialized: () => {
          times.running = performance.now();
        },
        onAbort: (what) => fail(texts.crashed, what),
      };
      const element = document.createElement("script");
      element.textContent = new TextDecoder().decode(script);
      document.body.appendChild(element);
    }).catch((e) => fail(texts.failed, e));
  }

  if (!navigator.locks || !navigator.locks.request) {
    startGame();  // a browser without Web Locks plays as before
  } else if (sessionStorage.getItem("tallyhaven-play-here")) {
    sessionStorage.removeItem("tallyhaven-play-here");
    playHere();
  } else {
    // A reload of the playing tab lets go of the lock as the old page goes, which may come a
    // moment after this page asks: a few looks over a second and a half before saying so.
    const ask = (looksLeft) => navigator.locks.request(STORE, { ifAvailable: true }, (lock) => {
      if (!lock) {
        if (looksLeft > 0) setTimeout(() => ask(looksLeft - 1), 300);
        else showElsewhere();
        return undefined;
      }
      return new Promise((resolve) => {
        releaseLock = resolve;
        startGame();
      });
    });
    ask(5);
  }
})();

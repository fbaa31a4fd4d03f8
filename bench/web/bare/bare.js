// The bare page's one handler: ready for input as soon as it is attached.
document.getElementById('only')?.addEventListener('click', () => {});
document.documentElement.dataset.ready = 'true';
performance.mark('vkcalc-ready');
